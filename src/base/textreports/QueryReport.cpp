/*
 * Runs a query report from its definition. The constructor loads the definition, writes its layout
 * for the text engine and collects its fields. open is the static check made before the screen.
 * run refuses forbidden statements, builds the condition, orders, groups and prepares the
 * statement, executes it, and passes the rows to output by kind. step fetches a field's
 * neighbouring value for stepping through a value box. save rewrites the definition and reloads
 * it. run may rewrite the held layout for grouping, so later calls see that change.
 */
#include "textreports/QueryReport.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/UserSqlRewrite.h"
#include "datamodule/Messages.h"
#include "datamodule/PasswordPrompt.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "reports/OpenQuery.h"
#include "reports/ReportDataset.h"
#include "reports/ReportFolders.h"
#include "reports/ReportRunner.h"
#include "reports/SupportFileUpdate.h"
#include "textreports/LayoutFileText.h"
#include "textreports/LayoutStatement.h"
#include "textreports/QueryStatement.h"
#include "textreports/TextOutputKind.h"
#include "textreports/TextPrintSettings.h"
#include "textreports/TextReportRunner.h"
#include "users/Rights.h"

#include <QFile>

namespace mirava {

namespace {

const QString kDefinitions = QStringLiteral("RPR");

int TimeoutSeconds(TFSDM& dm) {
    const int seconds = dm.params()
                            .ReadParam(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"),
                                       QStringLiteral("300"))
                            .trimmed()
                            .toInt();
    // A missing, zero, negative or unreadable setting gives 300 seconds.
    return seconds > 0 ? seconds : 300;
}

// A definition the program ships is put into its folder when missing, as shipped templates are.
void InstallShipped(TFSDM& dm, const QString& name) {
    ReportFolders::installShipped(dm.folder().subFolder(kDefinitions), name, kDefinitions);
}

bool Exists(TFSDM& dm, const QString& name) {
    return QFile::exists(ReportDefinition::locate(dm.folder(), name, dm.DB().dialect().engine()));
}

} // namespace

QueryReport::QueryReport(TFSDM& dm, const QString& name) : m_dm(dm), m_name(name) {
    load();
}

void QueryReport::load() {
    // The shipped copy is installed before reading so that a missing definition can come from the
    // program. Fields are derived only after the layout is written.
    InstallShipped(m_dm, m_name);
    m_definition = ReportDefinition::read(m_dm.folder(), m_name, m_dm.DB().dialect().engine());
    m_definition.writeLayout(m_dm.folder());
    m_fields = QueryFields::of(m_definition);
}

bool QueryReport::open(TFSDM& dm, const QString& name, const QString& version) {
    InstallShipped(dm, name);
    const QString versionKey = QStringLiteral("Rapor Versiyon");
    // ReadParam defaults to the asked version, so an existing file with no stored version is not
    // fetched. The version is stored only when a file exists after fetching, so a failed fetch is
    // tried again at the next open.
    if (!Exists(dm, name) || dm.params().ReadParam(versionKey, name, version) != version) {
        SupportFileUpdate update(dm);
        update.fetch(kDefinitions, name);
        update.fetch(QStringLiteral("FR3"), ReportDefinition::templateNameOf(name));
        if (Exists(dm, name))
            dm.params().WriteParam(versionKey, name, version);
    }
    // The right is checked before the password is asked. Only a declined password returns false; a
    // missing file throws after the update attempt.
    ReportRunner(dm).checkRight(name);
    if (!AskOptionPassword(QStringLiteral("Raporlama Şifresi")))
        return false;
    SupportFileUpdate(dm).update(kDefinitions, name, QStringLiteral("1.0"));
    if (!Exists(dm, name))
        throw MiravaError(QStringLiteral("%1 Dosyası Bulunamadı").arg(name));
    return true;
}

int QueryReport::proposedKind() const {
    // Kind 7 whose template is not in the FR3 folder (case ignored) proposes 2.
    if (m_definition.kind == 7 &&
        !QFile::exists(ReportFolders::findIgnoringCase(m_dm.folder().subFolder(QStringLiteral("FR3")),
                                                       m_definition.templateName())))
        return 2;
    return m_definition.kind;
}

bool QueryReport::designable() const {
    return proposedKind() == 7;
}

std::optional<QueryConditionRow> QueryReport::branchRow() const {
    // Only applies when the statement mentions SUBEID and the user belongs to a nonzero branch.
    // Both values equal the branch number, so build makes "SUBEID BETWEEN n AND n".
    if (!m_definition.statement.contains(QLatin1String("SUBEID"), Qt::CaseInsensitive) ||
        m_dm.ctx().branchId == 0)
        return std::nullopt;
    const QString branch = QString::number(m_dm.ctx().branchId);
    return QueryConditionRow{QStringLiteral("SUBEID"), branch, branch, false};
}

QueryCondition QueryReport::condition(const QueryReportChoice& choice) const {
    const SqlDialect& dialect = m_dm.DB().dialect();
    const auto dateLiteral = [&dialect](const QDate& date) { return dialect.dateLiteral(date); };
    const std::optional<QueryConditionRow> held = branchRow();
    if (!held)
        return QueryConditions::build(choice.rows, m_fields, m_definition.statement, choice.extra,
                                      dateLiteral);
    // The branch stands apart from the rows the user may change, so no "Veya" row can undo it.
    QList<QueryConditionRow> others;
    for (const QueryConditionRow& row : choice.rows) {
        if (row.field.trimmed().compare(held->field, Qt::CaseInsensitive) != 0)
            others.append(row);
    }
    const QueryCondition branch =
        QueryConditions::build({*held}, m_fields, m_definition.statement, {}, dateLiteral);
    const QueryCondition rest =
        QueryConditions::build(others, m_fields, m_definition.statement, choice.extra, dateLiteral);
    if (rest.sql.isEmpty())
        return branch;
    // The rest's " Koşullar : " prefix is cut so the joined description starts with that prefix
    // only once.
    const qsizetype prefix = QStringLiteral(" Koşullar : ").size();
    return {u'(' + branch.sql + QStringLiteral(" AND ") + rest.sql + u')',
            branch.description + rest.description.mid(prefix)};
}

QueryReportResult QueryReport::run(const QueryReportChoice& choice) {
    // The refusal is checked before any condition is built or any statement runs.
    const QString refusal = QueryStatement::refusal(m_definition.statement, [this](const QString& right) {
        return HasRight(m_dm.ctx().UserG, right, u'1');
    });
    if (!refusal.isEmpty())
        throw MiravaError(refusal);
    const SqlDialect& dialect = m_dm.DB().dialect();
    QueryReportResult result;
    result.condition = condition(choice);

    QString order = choice.orderField.trimmed().isEmpty()
                        ? QString()
                        : QueryConditions::expression(m_definition.statement, choice.orderField.trimmed());
    if (!choice.groupField.trimmed().isEmpty()) {
        const QString group =
            QueryConditions::expression(m_definition.statement, choice.groupField.trimmed());
        // The group comes first so each group's rows are adjacent. Example: group KOD with order
        // TARIH gives "KOD, TARIH". When order is empty or equal to the group, only the group is
        // used.
        order = order.isEmpty() || order == group ? group : group + QStringLiteral(", ") + order;
        // The grouped layout is written to disk for the text engine. It also replaces the held
        // layout for later runs on this object.
        m_definition.layout = QueryStatement::groupedBy(m_definition.layout, choice.groupField);
        m_definition.writeLayout(m_dm.folder());
    }
    QString statement = QueryStatement::orderedBy(m_definition.statement, order);
    // The order is applied before the condition and working date are filled in. The dialect
    // rewrite comes last and is skipped for definitions written in the server's own dialect.
    statement = QueryStatement::prepared(statement, result.condition.sql,
                                         dialect.dateLiteral(m_dm.ctx().workingDate));
    if (!m_definition.serverDialect)
        statement = UserSqlRewrite::apply(statement, dialect);
    result.statement = statement;
    if (m_dm.params().ReadParam(QStringLiteral("Rapor Tasarım"),
                                QStringLiteral("Raporlarken SQL i Filitreleri ile Birlikte Göster"),
                                QStringLiteral("0")) == QLatin1String("1"))
        ShowMsg(statement);

    // A statement that changes data is executed without output, and result.rows stays null.
    if (!QueryStatement::readsRows(statement)) {
        if (!m_dm.sql().ExecSQL(statement))
            throw MiravaError(QStringLiteral("Rapor sorgusu çalıştırılamadı."));
        return result;
    }
    QueryResult& rows = m_dm.sql().reportQuery();
    // The rows are opened into the data module's shared report query, under the configured
    // timeout.
    if (!OpenQuery(rows, statement, {}, nullptr, TimeoutSeconds(m_dm)))
        throw MiravaError(QStringLiteral("Rapor sorgusu çalıştırılamadı."));
    result.rows = ReportDataset::of(rows);
    output(choice, result);
    return result;
}

void QueryReport::output(const QueryReportChoice& choice, QueryReportResult& result) {
    // The kind chosen on the query screen is the program's from now on, as the choosers' are.
    TextOutputKind::set(choice.kind);
    // Kind 4 only marks the result for drawing. The kind itself has already been saved.
    if (choice.kind == 4) {
        result.chart = true;
        return;
    }
    // Kinds 6 and 7 go to the list report with the heading and the condition's description.
    if (choice.kind == 6 || choice.kind == 7) {
        ReportRunner runner(m_dm);
        runner.caller.heading = choice.title;
        runner.caller.filterText = result.condition.description;
        runner.queryScreenOpen = true;
        runner.RunListReport(m_definition.templateName(), result.rows);
        return;
    }
    // The lines per page are saved in the text print settings before the run reads them.
    if (choice.linesPerPage > 0) {
        TextPrintSettings settings = TextPrintSettings::read(m_dm);
        settings.windowsLines = QString::number(choice.linesPerPage);
        settings.save(m_dm);
    }
    TextReportRequest request;
    request.layoutName = m_definition.name;
    request.heading = choice.title;
    request.filterDescription = result.condition.description;
    request.extraCondition = result.condition.sql;
    request.outputFile = choice.outputFile;
    TextReportRunner runner(m_dm);
    // A multi-record layout runs once, with the whole dataset as both header and lines.
    if (!m_definition.singleRecord()) {
        request.header = result.rows;
        request.lines = result.rows;
        runner.RunTextReport(request);
        result.unshownText = runner.unshownText();
        result.writtenFile = runner.writtenFile();
        return;
    }
    request.printerName = m_dm.params().ReadParam(QStringLiteral("Printer"),
                                                  QStringLiteral("Şablon Standart Printer"), QString());
    // A single-record form runs once per row on the template printer. The unshown lines add up
    // across rows, while writtenFile keeps the last run's file.
    for (int row = 0; row < result.rows->rowCount(); ++row) {
        request.header = ReportDataset::at(result.rows, row);
        request.lines = request.header;
        runner.RunTextReport(request);
        result.unshownText.lines += runner.unshownText().lines;
        result.writtenFile = runner.writtenFile();
    }
}

std::optional<QueryStep> QueryReport::step(const QString& field, const QString& value, bool next) const {
    const SqlDialect& dialect = m_dm.DB().dialect();
    // The report's statement, with its ORDER BY removed, BUGUN replaced and the dialect rewrite
    // applied, becomes a subquery. It is filtered on the field and limited to one row. "next" asks
    // for the smallest value above `value` in ascending order; otherwise it asks for the largest
    // value below it in descending order.
    QString inner = QueryStatement::withoutOrder(m_definition.statement);
    inner = LayoutStatement::withWorkingDate(inner, dialect.dateLiteral(m_dm.ctx().workingDate));
    if (!m_definition.serverDialect)
        inner = UserSqlRewrite::apply(inner, dialect);
    const QueryField known = QueryFields::find(m_fields, field);
    const QString column = dialect.quoteIdentifier(known.name);
    const QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" AS XYZALANI, TBL1.* FROM (") +
                        inner + QStringLiteral(") TBL1 WHERE ") + column +
                        (next ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) +
                        QStringLiteral(" ORDER BY ") + column + (next ? QString() : QStringLiteral(" DESC")) +
                        dialect.limitClause(1);
    QVariant bound = value;
    // A number field is bound as a double so values compare numerically: "1,5" binds 1.5. Other
    // kinds bind the typed text.
    if (known.kind == QueryField::Kind::Number)
        bound = QString(value).replace(u',', u'.').toDouble();
    QueryResult rows;
    // A failed query and a missing neighbour both give nothing.
    if (!m_dm.DB().run(sql, {dialect.bindValue(bound)}, &rows) || rows.rowCount() == 0)
        return std::nullopt;
    // Column 0 is the XYZALANI alias. The label comes from ADI if present, otherwise NAME.
    QueryStep found{rows.value(0, 0).toString(), {}};
    for (const QString& name : {QStringLiteral("ADI"), QStringLiteral("NAME")}) {
        if (rows.fieldIndex(name) >= 0) {
            found.label = rows.value(0, name).toString();
            break;
        }
    }
    return found;
}

void QueryReport::save(const QStringList& lines) {
    if (!LayoutFileText::write(m_definition.path, lines))
        throw MiravaError(m_definition.path + QStringLiteral(" kaydedilemedi."));
    // Reloading refreshes the definition, the written layout and the fields from the saved text.
    load();
}

} // namespace mirava
