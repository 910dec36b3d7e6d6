#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class DataFolder;
enum class DbEngine;

// A query report as its file holds it: the statement on the first line, the output kind it
// proposes on the second, and the layout after them. A ".SBL" definition is a single-record form,
// printed once for every row of the result.
struct ReportDefinition {
    QString name; // the file name it was asked by
    QString path; // the file read
    QString statement;
    int kind = 0;
    QStringList layout;
    // Read from the shared server's own folder: written in its dialect, not the Windows server's.
    bool serverDialect = false;

    bool singleRecord() const;
    // The definition's name without its extension: the name of its exports.
    QString baseName() const;
    // Its banded template: the name without ".RPR", then ".FR3" (a layout's own banded form too).
    QString templateName() const { return templateNameOf(name); }
    static QString templateNameOf(const QString& definitionName);

    // The definition's lines split into statement, kind and layout.
    static ReportDefinition parse(const QString& name, const QStringList& lines);
    // Finds the definition ("RPR", or "RprSS" on the shared server when it has one of that name; a
    // name with a folder as given), reads it and keeps a copy in "Rprs". Throws MiravaError
    // "<file> Rapor Dosyasi Bulunamadi" when it cannot be read.
    static ReportDefinition read(const DataFolder& folder, const QString& name, DbEngine engine);
    // The file the definition of that name is read from.
    static QString locate(const DataFolder& folder, const QString& name, DbEngine engine);

    // The whole file again: statement, kind, layout.
    QStringList lines() const;
    // Writes the layout to "Tsr" under the definition's name, where the engine reads it; returns its
    // path. Throws MiravaError when it cannot be written.
    QString writeLayout(const DataFolder& folder) const;
};

} // namespace mirava
