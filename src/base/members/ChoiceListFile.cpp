/*
 * Keeps the built-in profession and job lists as statics built on first use. load() prefers the
 * file: it trims each line and drops blank ones. When the file cannot be opened, it writes
 * `current` to it through QSaveFile and returns `current`.
 */
#include "members/ChoiceListFile.h"

#include <QFile>
#include <QSaveFile>

namespace mirava {

const QStringList& ChoiceListFile::professions() {
    static const QStringList list{"Akademisyen",  "Avukat",         "Bankacı",   "Doktor",   "Eczacı",
                                  "Emekli",       "Esnaf",          "Ev Hanımı", "Hemşire",  "İşletmeci",
                                  "Mali Müşavir", "Memur",          "Mimar",     "Mühendis", "Öğrenci",
                                  "Öğretmen",     "Serbest Meslek", "Sporcu",    "Yönetici"};
    return list;
}

const QStringList& ChoiceListFile::jobs() {
    static const QStringList list{"Çalışıyor", "Çalışmıyor", "Emekli", "Kendi İşi", "Öğrenci"};
    return list;
}

ChoiceListFile::ChoiceListFile(QString path) : m_path(std::move(path)) {}

QStringList ChoiceListFile::load(const QStringList& current) const {
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QStringList choices;
        // Trimming also drops a '\r' left at a line's end. A file that opens but holds only blank
        // lines gives an empty list, not `current`.
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            if (!line.trimmed().isEmpty())
                choices.append(line.trimmed());
        }
        return choices;
    }
    QSaveFile out(m_path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        out.write(current.join('\n').append('\n').toUtf8());
        // QSaveFile replaces the target only on commit, so a failed write leaves no partial file;
        // `current` is returned either way.
        out.commit();
    }
    return current;
}

} // namespace mirava
