#pragma once

#include "textreports/TextFieldValue.h"
#include "textreports/TextSlot.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mirava {

class ReportDataset;
struct TextReportContext;

// A band line written once for every record of the lines dataset, with the totals of its groups,
// sub-groups and of the whole list, and the blank lines that give the band its minimum height.
class BandExpansion {
public:
    // `bandLine` as it stands in the layout, "{", "}" and the two digits of the minimum included.
    BandExpansion(const TextReportContext& context, const QString& bandLine);

    // The lines that stand in the band's place; false when the user stopped the report at a
    // slot naming no field.
    bool expand(const ReportDataset& lines, QStringList& out);

    static bool isBandLine(const QString& line);

private:
    struct Totals {
        double row = 0.0;
        double subGroup = 0.0;
        double group = 0.0;
        double grand = 0.0;
    };
    enum class Level { SubGroup, Group, Grand };

    bool resolveColumns(const ReportDataset& lines);
    QList<TextFieldValue> readRow(const ReportDataset& lines, int row);
    void changeGroups(const QList<TextFieldValue>& values, QStringList& out);
    void addRow(QList<TextFieldValue>& values);
    QString rowText(const QList<TextFieldValue>& values) const;
    void closeSubGroup(QStringList& out);
    void closeGroup(QStringList& out);
    QString totalsLine(Level level) const;
    QString closingLine() const;
    QString placed(int slot, const TextFieldValue& value) const;
    QString bold(const QString& text) const;
    void write(const QString& text, QStringList& out) const;
    double total(int slot, Level level) const;

    const TextReportContext& m_context;
    QString m_line;
    int m_brace = 0;
    int m_minimumLines = 0;
    QList<TextSlot> m_slots;
    QList<int> m_columns; // dataset column per slot; -1 for row numbers, formulas and unknown names
    QList<Totals> m_totals;
    int m_groupSlot = -1;
    int m_subGroupSlot = -1;
    int m_fontColumn = -1;
    bool m_inGroup = false;
    bool m_inSubGroup = false;
    QString m_groupValue;
    QString m_subGroupValue;
    int m_groupRows = 0;
    int m_subGroupRows = 0;
};

} // namespace mirava
