#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace mirava::test {

// Reads back what a test wrote as .xlsx, independently of the writer: the zip container, the first
// sheet's cells (shared and inline strings resolved), merged ranges, column widths and the number
// format and font of a cell's style.
class XlsxReader {
public:
    explicit XlsxReader(const QString& fileName);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    QStringList sheetNames() const { return m_sheetNames; }
    // The cell's value as stored: text, or a number in its XML form ("1234.5"); empty for no cell.
    QString value(const QString& ref) const;
    bool hasValue(const QString& ref) const { return !value(ref).isEmpty(); }
    // "s" shared string, "inlineStr", "str", "n" number (the default), "b" boolean.
    QString type(const QString& ref) const;
    QString numberFormat(const QString& ref) const;
    double fontSize(const QString& ref) const;
    QString fontColour(const QString& ref) const; // "FF000080"; empty without one
    QString fill(const QString& ref) const;       // foreground colour of a solid fill; empty without one
    bool bold(const QString& ref) const;
    QString horizontalAlignment(const QString& ref) const;
    QStringList mergedRanges() const { return m_merged; }
    // The width set for a 0-based column; 0 when none is set.
    double columnWidth(int column) const;
    int rowCount() const { return m_lastRow; }

    // The raw entries of the container, by name.
    QByteArray entry(const QString& name) const { return m_entries.value(name); }

private:
    struct Cell {
        QString value;
        QString type;
        int style = 0;
    };
    struct Style {
        QString numberFormat;
        double fontSize = 0;
        QString fontColour;
        bool bold = false;
        QString fill;
        QString alignment;
    };

    bool unzip(const QByteArray& zip);
    void readWorkbook();
    void readSharedStrings();
    void readStyles();
    void readSheet(const QString& name);
    const Style& styleOf(const QString& ref) const;

    QString m_error;
    QHash<QString, QByteArray> m_entries;
    QStringList m_sheetNames;
    QStringList m_sheetFiles;
    QStringList m_shared;
    QVector<Style> m_styles;
    QHash<QString, Cell> m_cells;
    QStringList m_merged;
    QMap<int, double> m_widths;
    int m_lastRow = 0;
};

} // namespace mirava::test
