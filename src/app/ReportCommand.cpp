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

#include <QFileInfo>

namespace mirava {

QString ReportCommand::usage() const {
    return QStringLiteral(
        "mirava report run TEMPLATE [--sql SQL]... [--pdf FILE] [--mail ADDRESS]\n"
        "\n"
        "Lays TEMPLATE out over the rows of the statements and writes it as a PDF file, or mails it as a\n"
        "PDF attachment through the configured mail server (the file is kept in EXPORT). TEMPLATE is a\n"
        "file, or the name of a template of the data folder's FR3 folder (\"F401.fr3\"). The first\n"
        "statement's rows are \"frDB\", the second's \"frDB2\", and so on. The statements run in a\n"
        "transaction that is always rolled back, so a report never changes the database.\n");
}

int ReportCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty() || args.first() != QLatin1String("run") || args.size() < 2) {
        err << "mirava: usage:\n" << usage();
        return 2;
    }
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
        const QString path = QFileInfo::exists(name) ? name : ReportFolders(dm).templatePath(name);
        if (!QFileInfo::exists(path))
            throw MiravaError(QStringLiteral("%1 rapor şablonu bulunamadı.").arg(name));
        ReportTemplate report = ReportTemplateFile::load(path);
        ReportData data;
        {
            TransactionScope readOnly(dm.DB());
            for (int i = 0; i < statements.size(); ++i) {
                QueryResult rows;
                if (!dm.DB().run(statements[i], {}, &rows))
                    throw MiravaError(
                        QStringLiteral("%1. sorgu çalışmadı: %2").arg(i + 1).arg(dm.DB().lastError()));
                data.set(i == 0 ? QStringLiteral("frDB") : QStringLiteral("frDB%1").arg(i + 1),
                         ReportDataset::of(rows));
            }
            readOnly.rollback();
        }
        ReportRunner runner(dm);
        runner.addBranchList(data);
        const auto run = runner.prepare(std::move(report), std::move(data));
        if (!pdf.isEmpty()) {
            ReportPdf::write(run->prepared(), pdf);
            out << pdf << ": " << run->prepared().pages.size() << " sayfa\n";
        }
        if (!mail.isEmpty()) {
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
