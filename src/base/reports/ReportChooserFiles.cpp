/*
 * Manages the template files of one folder for a report chooser: listing them by name ignoring
 * case, moving them into a "SIL" subfolder, copying and renaming them, and storing a pinned
 * printer as a terminal parameter in the "StdPrinter" section. Every file argument is a name
 * inside the folder, joined to it by path(). Removing, copying and renaming first check the user's
 * authority level and throw MiravaError below kManagerLevel.
 */
#include "reports/ReportChooserFiles.h"

#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"

#include <QDir>
#include <QFile>

namespace mirava {

namespace {

const QString kPrinterSection = QStringLiteral("StdPrinter");

// Counts up from 1 until stem plus number names nothing in dir: with "A Sil-1" and "A Sil-2"
// present, the stem "A Sil-" gives "A Sil-3".
QString firstFree(const QDir& dir, const QString& stem) {
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!dir.exists(name))
            return name;
    }
}

} // namespace

ReportChooserFiles::ReportChooserFiles(TFSDM& dm, QString folder) : m_dm(dm), m_folder(std::move(folder)) {}

QStringList ReportChooserFiles::files() const {
    return QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString ReportChooserFiles::path(const QString& file) const {
    return QDir(m_folder).filePath(file);
}

// A new name must stay a plain file name in the folder: blank names, either path separator, and
// the "." and ".." entries are refused.
bool ReportChooserFiles::plainName(const QString& name) {
    return !name.trimmed().isEmpty() && !name.contains('/') && !name.contains('\\') &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

void ReportChooserFiles::requireManager() const {
    if (m_dm.ctx().authorityLevel < kManagerLevel)
        throw MiravaError(QStringLiteral("Raporları düzenlemeye yetkili değilsiniz."));
}

QString ReportChooserFiles::remove(const QString& file) {
    requireManager();
    QDir bin(QDir(m_folder).filePath(QStringLiteral("SIL")));
    // The bin is made on first use; mkpath also succeeds when it already exists.
    QDir().mkpath(bin.path());
    const QString target = bin.filePath(firstFree(bin, file + QStringLiteral(" Sil-")));
    // Moved rather than deleted, so the template can be taken back out of SIL; a failed move
    // throws with the file name.
    if (!QFile::rename(path(file), target))
        throw MiravaError(QStringLiteral("%1 silinemedi.").arg(file));
    return target;
}

QString ReportChooserFiles::copy(const QString& file) {
    requireManager();
    const QString name = firstFree(QDir(m_folder), file + QStringLiteral(" Kopya "));
    // firstFree already chose a name that no file holds, and QFile::copy does not overwrite, so an
    // existing file is never replaced.
    if (!QFile::copy(path(file), path(name)))
        throw MiravaError(QStringLiteral("%1 kopyalanamadı.").arg(file));
    return name;
}

bool ReportChooserFiles::rename(const QString& file, const QString& newName) {
    requireManager();
    // A target that already exists is refused before renaming, so no other template is
    // overwritten.
    if (!plainName(newName) || newName == file || QFile::exists(path(newName)))
        return false;
    return QFile::rename(path(file), path(newName));
}

QString ReportChooserFiles::printerKey(const QString& file) const {
    const QString computer = m_dm.ctx().computerName;
    // With the per-form setting at "1", computer "PC1", folder "Raporlar" and file "Fatura" give
    // "PC1 Raporlar Fatura Std Yazıcı"; otherwise every template on PC1 shares "PC1 Std Yazıcı".
    if (m_dm.params().ReadParam(QStringLiteral("Rapor Seç"),
                                QStringLiteral("Form Adı bazinda Yazici Sabitlensin"),
                                QStringLiteral("0")) == QLatin1String("1"))
        return computer + ' ' + m_folder + ' ' + file + QStringLiteral(" Std Yazıcı");
    return computer + QStringLiteral(" Std Yazıcı");
}

QString ReportChooserFiles::pinnedPrinter(const QString& file) const {
    // Empty when nothing was pinned under the key.
    return m_dm.params().ReadTerminalParam(kPrinterSection, printerKey(file), {});
}

void ReportChooserFiles::pinPrinter(const QString& file, const QString& printer) {
    m_dm.params().WriteTerminalParam(kPrinterSection, printerKey(file), printer);
}

} // namespace mirava
