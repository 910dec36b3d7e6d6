#pragma once

#include "textreports/QueryConditions.h"
#include "textreports/ReportDefinition.h"
#include "textreports/TextLayoutRun.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace mirava {

class ReportDataset;
class TFSDM;

// What the query screen holds when the user asks for the report.
struct QueryReportChoice {
    QList<QueryConditionRow> rows;
    QString extra;      // "Ek Koşullar"
    QString orderField; // "Göre Sırala"
    QString groupField; // "Göre Grupla"
    int kind = 0;
    QString title;        // the report heading of banded output
    int linesPerPage = 0; // "Sayfadaki Satır Sayısı"; 0 leaves the setting as it is
    QString outputFile;   // a file device writes here without asking
};

// What became of it.
struct QueryReportResult {
    QString statement; // as it ran
    QueryCondition condition;
    std::shared_ptr<ReportDataset> rows; // null when the statement read no rows
    bool chart = false;                  // the rows are to be drawn
    TextReportOutput unshownText;        // a text report with no screen to show it
    QString writtenFile;
};

// A value next to another in the report's data, for stepping through a value box.
struct QueryStep {
    QString value;
    QString label; // the row's ADI or NAME, when it has one
};

// A query report: its definition, the fields its layout offers, and running it under the
// conditions of the query screen to the device of the chosen output kind.
class QueryReport {
public:
    // Reads the definition (throws MiravaError when it cannot) and writes its layout where the
    // text engine reads it.
    QueryReport(TFSDM& dm, const QString& name);

    // Everything before the query screen opens: a newer definition fetched when its version is
    // not the one asked for, the report right, the password "Raporlama Şifresi" and the
    // definition's presence. False when the password was not given; throws MiravaError with the
    // refusal otherwise.
    static bool open(TFSDM& dm, const QString& name, const QString& version);

    const ReportDefinition& definition() const { return m_definition; }
    const QList<QueryField>& fields() const { return m_fields; }
    // The kind proposed: the definition's, with a banded kind falling back to the spreadsheet
    // when its template is missing.
    int proposedKind() const;
    // Whether the screen offers "&Dizayn".
    bool designable() const;
    // The row a user of a branch is held to when the statement reads branches; nothing otherwise.
    std::optional<QueryConditionRow> branchRow() const;

    // Throws MiravaError with the refusal or a failed read.
    QueryReportResult run(const QueryReportChoice& choice);
    // The next (or previous) value of the field in the report's data after `value`; nothing at the end.
    std::optional<QueryStep> step(const QString& field, const QString& value, bool next) const;

    // Writes the definition's text anew and reads it again.
    void save(const QStringList& lines);

private:
    void load();
    QueryCondition condition(const QueryReportChoice& choice) const;
    void output(const QueryReportChoice& choice, QueryReportResult& result);

    TFSDM& m_dm;
    QString m_name;
    ReportDefinition m_definition;
    QList<QueryField> m_fields;
};

} // namespace mirava
