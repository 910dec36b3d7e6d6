#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class TFSDM;

// The template files a list screen's report chooser offers, and what the chooser does to them:
// removing into "SIL", copying, renaming, and the printer pinned per computer (and per template
// when the business says so).
class ReportChooserFiles {
public:
    ReportChooserFiles(TFSDM& dm, QString folder);

    const QString& folder() const { return m_folder; }
    QStringList files() const;
    QString path(const QString& file) const;

    // Removing, copying and renaming are for users of authority level 5 and up; others are refused.
    static constexpr int kManagerLevel = 5;

    // Moves the file into "SIL" as "<file> Sil-<n>", n the first free number from 1; the new path.
    QString remove(const QString& file);
    // Copies the file as "<file> Kopya <n>", n the first free number from 1; the new name.
    QString copy(const QString& file);
    // False (and nothing changes) when the name is empty, unchanged, taken or leaves the folder.
    bool rename(const QString& file, const QString& newName);

    // The terminal parameter key of the pinned printer: per computer, or per computer, folder and
    // file with "Form Adı bazinda Yazici Sabitlensin".
    QString printerKey(const QString& file) const;
    QString pinnedPrinter(const QString& file) const;
    void pinPrinter(const QString& file, const QString& printer);

private:
    static bool plainName(const QString& name);
    void requireManager() const;

    TFSDM& m_dm;
    QString m_folder;
};

} // namespace mirava
