/*
 * Implements the "report" command's two actions. run lays a template over the rows of --sql
 * statements and writes a PDF or mails it; text runs a query report definition under field ranges.
 * run picks the action from the first argument and needs a second one, the template or definition.
 * Each action parses its own options from index 2 on. Both read the database inside a
 * TransactionScope that is rolled back before any output is made. Usage errors return 2, a
 * MiravaError is printed and returns 1, and success returns 0.
 */
#include "ReportCommand.h"

#include "data/QueryResult.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "reports/ReportFolders.h"
#include "reports/ReportMailing.h"
#include "reports/ReportPdf.h"
#include "reports/ReportRun.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplateFile.h"
#include "textreports/QueryReport.h"

#include <QFileInfo>
#include <QSaveFile>

namespace mirava {

QString ReportCommand::usage() const {
    return QStringLiteral(
        "mirava report run TEMPLATE [--sql SQL]... [--pdf FILE] [--mail ADDRESS]\n"
        "mirava report text DEFINITION [--kind 0|2|3|5] [--out FILE] [--param FIELD=FIRST[..LAST]]...\n"
        "\n"
        "Lays TEMPLATE out over the rows of the statements and writes it as a PDF file, or mails it as a\n"
        "PDF attachment through the configured mail server (the file is kept in EXPORT). TEMPLATE is a\n"
        "file, or the name of a template of the data folder's FR3 folder (\"F401.fr3\"). The first\n"
        "statement's rows are \"frDB\", the second's \"frDB2\", and so on. The statements run in a\n"
        "transaction that is always rolled back, so a report never changes the database.\n"
        "\n"
        "text runs the query report DEFINITION of the data folder's RPR folder (\"GI101.rpr\") under the\n"
        "conditions given: FIELD between FIRST and LAST (\"TARIH=01.12.2026..31.12.2026\"; either end may\n"
        "be left out, and FIELD=VALUE gives both). Kind 0 (the default) writes the text to FILE or to the\n"
        "standard output, 2 a spreadsheet FILE, 3 adds the text to FILE, 5 writes the rows as XML (to\n"
        "EXPORT/XMLDosya.XML without FILE). Its statement, too, runs in a transaction rolled back.\n");
}

// Checking args.size() >= 2 makes args[1] safe for both actions; "run" or "text" alone falls
// through to the usage.
int ReportCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() >= 2 && args.first() == QLatin1String("run"))
        return runTemplate(dm, args, out, err);
    if (args.size() >= 2 && args.first() == QLatin1String("text"))
        return runText(dm, args, out, err);
    err << "mirava: usage:\n" << usage();
    return 2;
}

// Builds a QueryReportChoice from the options, runs the report, then prints or saves the text
// lines that the report itself did not write.
int ReportCommand::runText(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    QueryReportChoice choice;
    for (int i = 2; i < args.size(); ++i) {
        // hasValue guards args[++i]: an option given as the last argument falls to the usage
        // branch.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--kind") && hasValue) {
            bool ok = false;
            choice.kind = args[++i].toInt(&ok);
            // A non-number sets ok to false; any number other than 0, 2, 3 or 5 is rejected too.
            if (!ok || !QList<int>{0, 2, 3, 5}.contains(choice.kind)) {
                err << "mirava: report: --kind is 0, 2, 3 or 5\n";
                return 2;
            }
        } else if (args[i] == QLatin1String("--out") && hasValue) {
            choice.outputFile = args[++i];
        } else if (args[i] == QLatin1String("--param") && hasValue && args[i + 1].contains(u'=')) {
            const QString param = args[++i];
            const QString field = param.section(u'=', 0, 0);
            const QString range = param.section(u'=', 1);
            const bool between = range.contains(QLatin1String(".."));
            // TARIH=01.12.2026..31.12.2026 gives first 01.12.2026 and last 31.12.2026. X=5 gives 5
            // for both ends, and X=..9 gives an empty first and 9 as last.
            choice.rows.append({field, between ? range.section(QLatin1String(".."), 0, 0) : range,
                                between ? range.section(QLatin1String(".."), 1) : range, false});
        } else {
            err << "mirava: usage:\n" << usage();
            return 2;
        }
    }
    // Kinds 2 and 3 have no standard-output form, so they are refused without --out.
    if ((choice.kind == 2 || choice.kind == 3) && choice.outputFile.isEmpty()) {
        err << "mirava: report: --out FILE is required for kind " << choice.kind << "\n";
        return 2;
    }
    try {
        QueryReportResult result;
        {
            // The scope closes at the brace after the rollback, while result lives on outside it
            // for the output below.
            TransactionScope readOnly(dm.DB());
            QueryReport report(dm, args[1]);
            // The title is the base name of the definition file.
            choice.title = report.definition().baseName();
            result = report.run(choice);
            readOnly.rollback();
        }
        // With no --out, the lines go to out joined by '\n'. Otherwise they are saved as UTF-8
        // with CRLF line ends through QSaveFile, which replaces FILE only when commit succeeds.
        if (!result.unshownText.lines.isEmpty()) {
            if (choice.outputFile.isEmpty()) {
                out << result.unshownText.lines.join(u'\n') << "\n";
                return 0;
            }
            QSaveFile file(choice.outputFile);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write((result.unshownText.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                               .toUtf8()) < 0 ||
                !file.commit())
                throw MiravaError(choice.outputFile + QStringLiteral(" yazılamadı: ") + file.errorString());
            // Recording the saved file lets the summary line below report it, as it does for files
            // the report wrote itself.
            result.writtenFile = choice.outputFile;
        }
        // Prints "FILE: N satır", with 0 when no row set came back. Nothing is printed when no
        // file was written.
        if (!result.writtenFile.isEmpty())
            out << result.writtenFile << ": " << (result.rows ? result.rows->rowCount() : 0) << " satır\n";
        return 0;
    } catch (const MiravaError& e) {
        err << "mirava: report: " << e.text().simplified() << "\n";
        return 1;
    }
}

// Collects the --sql statements in order, plus --pdf and --mail. At least one output is required.
// The template is then prepared once and sent to each output that was asked for.
int ReportCommand::runTemplate(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString name = args[1];
    QStringList statements;
    QString pdf;
    QString mail;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sql") && i + 1 < args.size()) {
            statements.append(args[++i]);
        } else if (args[i] == QLatin1String("--pdf") && i + 1 < args.size()) {
            pdf = args[++i];
        } else if (args[i] == QLatin1String("--mail") && i + 1 < args.size()) {
            mail = args[++i];
        } else {
            err << "mirava: usage:\n" << usage();
            return 2;
        }
    }
    if (pdf.isEmpty() && mail.isEmpty()) {
        err << "mirava: report: --pdf FILE or --mail ADDRESS is required\n";
        return 2;
    }
    try {
        // A NAME that exists as a path is used as it is. Otherwise ReportFolders resolves it in
        // the template folder, and a path that still does not exist is an error.
        const QString path = QFileInfo::exists(name) ? name : ReportFolders(dm).templatePath(name);
        if (!QFileInfo::exists(path))
            throw MiravaError(QStringLiteral("%1 rapor şablonu bulunamadı.").arg(name));
        ReportTemplate report = ReportTemplateFile::load(path);
        ReportData data;
        {
            TransactionScope readOnly(dm.DB());
            for (int i = 0; i < statements.size(); ++i) {
                QueryResult rows;
                // A failing statement stops the whole command, giving its 1-based number and the
                // database's error text.
                if (!dm.DB().run(statements[i], {}, &rows))
                    throw MiravaError(
                        QStringLiteral("%1. sorgu çalışmadı: %2").arg(i + 1).arg(dm.DB().lastError()));
                // Dataset names follow statement order: the first is frDB, the second frDB2, the
                // third frDB3.
                data.set(i == 0 ? QStringLiteral("frDB") : QStringLiteral("frDB%1").arg(i + 1),
                         ReportDataset::of(rows));
            }
            // The rollback runs even when every statement succeeded. The rows read are kept in
            // data, but no change to the database is.
            readOnly.rollback();
        }
        ReportRunner runner(dm);
        runner.addBranchList(data);
        // report and data are moved into the prepared run and must not be used after this line.
        const auto run = runner.prepare(std::move(report), std::move(data));
        if (!pdf.isEmpty()) {
            // When both outputs are given, the PDF is written before the mail is sent, and both
            // use the same prepared run.
            ReportPdf::write(run->prepared(), pdf);
            out << pdf << ": " << run->prepared().pages.size() << " sayfa\n";
        }
        if (!mail.isEmpty()) {
            // mailTo returns the path of the file it sent; only its file name is printed.
            const QString sent = ReportMailing(dm).mailTo(*run, mail);
            out << mail << ": " << QFileInfo(sent).fileName() << " gönderildi\n";
        }
        return 0;
    } catch (const MiravaError& e) {
        err << "mirava: report: " << e.text().simplified() << "\n";
        return 1;
    }
}

} // namespace mirava
