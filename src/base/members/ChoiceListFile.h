#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// A choice list the club keeps as a text file of the data folder, one choice per line ("Meslek.Tnm"
// for professions, "AktifIs.Tnm" for jobs), so the desk can extend it in a text editor. A file that
// cannot be read is written anew from the list the card already offers.
class ChoiceListFile {
public:
    static const QStringList& professions();
    static const QStringList& jobs();

    explicit ChoiceListFile(QString path);
    const QString& path() const { return m_path; }
    // The file's choices; when it cannot be read, `current` (written to the file) instead.
    QStringList load(const QStringList& current) const;

private:
    QString m_path;
};

} // namespace mirava
