/*
 * Runs a named report template for the program. It checks the user's right, places the given
 * datasets as frDB, frDB2 and frDB3 and the branch list as frDB6, and when the template file is
 * missing saves a standard one and opens the designer. Otherwise it may ask the user how the
 * report is wanted, prepares a ReportRun with the caller's variables and standard objects, and
 * previews, prints or mails it. Printer, variables and caller texts are set for one run: a scope
 * guard clears them whenever RunReport or RunListReport leaves.
 */
#include "reports/ReportRunner.h"

#include "data/QueryResult.h"
#include "data/TableSchema.h"
#include "datamodule/Messages.h"
#include "datamodule/ParamStore.h"
#include "datamodule/PasswordPrompt.h"
#include "datamodule/SqlRoutines.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "reports/ReportFolders.h"
#include "reports/ReportMailing.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRun.h"
#include "reports/ReportTemplateFile.h"
#include "users/Rights.h"

#include <QFile>
#include <QScopeGuard>

namespace mirava {

namespace {

// This throws rather than returning null, so each path that needs a window stops with a message.
ReportOutput& output() {
    ReportOutput* out = ReportOutput::current();
    if (!out)
        throw MiravaError(QStringLiteral("Raporu gösterecek bir pencere yok."));
    return *out;
}

} // namespace

ReportRunner::ReportRunner(TFSDM& dm) : m_dm(dm) {}

ReportRunner::~ReportRunner() = default;

void ReportRunner::reset() {
    pinnedPrinter.clear();
    variables.clear();
    caller.filterText.clear();
    caller.heading.clear();
}

void ReportRunner::checkRight(const QString& fileName) {
    // The right check applies only when this parameter is "1". Any other value, or its absence
    // (default "0"), lets every report run.
    if (m_dm.params().ReadParam(QStringLiteral("Raporlar"),
                                QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"),
                                QStringLiteral("0")) != QLatin1String("1"))
        return;
    // The right is looked up under the file name as the caller passed it, not under the full
    // template path.
    if (!Rights(m_dm).HasRight(m_dm.ctx().UserG, fileName, QChar('1')))
        throw MiravaError(QStringLiteral("%1 raporunu almaya yetkili degilsiniz.").arg(fileName));
}

void ReportRunner::addBranchList(ReportData& data) {
    // A database without SUBELER yields no columns, so the branch query is never sent.
    if (TableSchema::columns(m_dm.DB(), QStringLiteral("SUBELER")).isEmpty())
        return;
    QueryResult branches;
    // A failed query adds nothing, and the report runs without frDB6.
    if (m_dm.DB().run(QStringLiteral("SELECT * FROM SUBELER ORDER BY SUBEID"), {}, &branches))
        data.set(QStringLiteral("frDB6"), ReportDataset::of(branches));
}

ReportEnvironment ReportRunner::environment() const {
    const LoginContext& ctx = m_dm.ctx();
    ReportEnvironment env;
    env.user = ctx.User;
    env.userName = ctx.UserName;
    env.userId = ctx.userId;
    env.branchId = ctx.branchId;
    env.recordId = recordId;
    env.folder = m_dm.folder().root();
    return env;
}

std::shared_ptr<ReportRun> ReportRunner::prepare(ReportTemplate report, ReportData data) {
    for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable)
        report.setVariable(variable.key(), variable.value());
    ReportStandardObjects::fill(report, m_dm, caller);
    // The environment is read at this point, so a recordId the caller set before running reaches
    // the report.
    auto run = std::make_shared<ReportRun>(std::move(report), std::move(data), environment());
    run->prepare();
    return run;
}

void ReportRunner::design(const QString& templatePath, const ReportData& data) {
    if (!AskOptionPassword(QStringLiteral("FR Rapor Tasarım")))
        throw MiravaError(QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı."));
    output().design(templatePath, data);
}

void ReportRunner::deliver(const std::shared_ptr<ReportRun>& run, ReportQuestion::Answer answer) {
    switch (answer) {
    case ReportQuestion::Answer::Print:
        // The script runs only when printing went through; a cancelled dialog skips it.
        if (output().print(run->prepared(), pinnedPrinter))
            run->afterPrint();
        break;
    case ReportQuestion::Answer::Mail:
        // Passing false means mail errors are not raised from here.
        ReportMailing(m_dm).mailExport(*run, false);
        break;
    case ReportQuestion::Answer::Preview: {
        ReportOutput::PreviewOptions options;
        options.editable = m_dm.params().ReadParam(QStringLiteral("Rapor"),
                                                   QStringLiteral("FR Rapor Görüntüleri Değiştirilebilsin"),
                                                   QStringLiteral("0")) == QLatin1String("1");
        options.title = run->report().fileName;
        // The lambda holds a shared_ptr to the run, so the run, its layout and its script live as
        // long as the preview keeps these options.
        options.afterPrint = [run] { run->afterPrint(); };
        output().preview(run->prepared(), options);
        break;
    }
    case ReportQuestion::Answer::Design:
    case ReportQuestion::Answer::Cancel:
        break;
    }
}

void ReportRunner::RunReport(const QString& fileName, std::shared_ptr<ReportDataset> first,
                             std::shared_ptr<ReportDataset> second, std::shared_ptr<ReportDataset> third) {
    // The guard runs on every return and on exceptions, clearing what the caller set for this one
    // run.
    const auto resetAfterwards = qScopeGuard([this] { reset(); });
    const QString path = ReportFolders(m_dm).templatePath(fileName);
    checkRight(fileName);
    ReportData data;
    if (first)
        data.set(QStringLiteral("frDB"), std::move(first));
    if (second)
        data.set(QStringLiteral("frDB2"), std::move(second));
    if (third)
        data.set(QStringLiteral("frDB3"), std::move(third));
    addBranchList(data);

    // A missing template is created from the standard one and opened in the designer, and nothing
    // is prepared.
    if (!QFile::exists(path)) {
        ReportTemplateFile::save(ReportTemplate::standard(), path);
        output().design(path, data);
        return;
    }
    ReportTemplate report = ReportTemplateFile::load(path);
    ReportQuestion::Answer answer = ReportQuestion::Answer::Preview;
    // Only users above level 5 are asked, and only when a question screen is installed; everyone
    // else gets the preview.
    if (m_dm.ctx().authorityLevel > 5 && ReportQuestion::current())
        answer = ReportQuestion::current()->ask(path);
    if (answer == ReportQuestion::Answer::Cancel)
        return;
    if (answer == ReportQuestion::Answer::Design) {
        design(path, data);
        return;
    }
    // Design and Cancel have returned above, so deliver sees only Preview, Print or Mail.
    deliver(prepare(std::move(report), std::move(data)), answer);
}

void ReportRunner::RunListReport(const QString& fileName, std::shared_ptr<ReportDataset> dataset) {
    const auto resetAfterwards = qScopeGuard([this] { reset(); });
    const QString path = ReportFolders(m_dm).templatePath(fileName);
    checkRight(fileName);
    ReportData data;
    if (dataset)
        data.set(QStringLiteral("frDB"), dataset);

    if (!QFile::exists(path)) {
        if (!Confirm(QStringLiteral("FR3 dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? ")))
            return;
        ReportTemplateFile::save(ReportTemplate::standard(), path);
        ShowMsg(QStringLiteral("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız..."));
        output().design(path, data);
        return;
    }
    ReportTemplate report = ReportTemplateFile::load(path);
    const QString masterFields = report.variable(QStringLiteral("MFIELD"));
    const QString detailFields = report.variable(QStringLiteral("DFIELD"));
    const struct {
        const char* variable;
        const char* dataset;
    } details[] = {{"SQLD", "frDB2"}, {"SQLD2", "frDB3"}};
    // Each detail statement in the template's variables fills its own dataset: SQLD fills frDB2
    // and SQLD2 fills frDB3. An empty statement is skipped.
    for (const auto& detail : details) {
        const QString sql = report.variable(QString::fromLatin1(detail.variable));
        if (sql.trimmed().isEmpty())
            continue;
        // A missing MFIELD or DFIELD only warns. The dataset is still loaded, and the matching
        // bands get empty field lists.
        if (masterFields.isEmpty())
            ShowMsg(QStringLiteral("Detay SQL İçin Master Field Tanımlayınız : MFIELD ?"));
        if (detailFields.isEmpty())
            ShowMsg(QStringLiteral("Detay SQL İçin Detay Field Tanımlayınız  : DFIELD ?"));
        QueryResult rows;
        // A failed statement skips this detail and leaves its dataset unset.
        if (!OpenSQL(rows, sql))
            continue;
        data.set(QString::fromLatin1(detail.dataset), ReportDataset::of(rows));
        for (ReportBand& band : report.bands) {
            // Only detail bands bound to this dataset whose master fields are still empty take
            // MFIELD and DFIELD, so a band set in the designer keeps its own. Fields are split on
            // ';': "UYEID;TARIH" gives two.
            if (band.kind != ReportBand::Kind::DetailData ||
                band.dataset.compare(QLatin1String(detail.dataset), Qt::CaseInsensitive) != 0 ||
                !band.masterFields.isEmpty())
                continue;
            band.masterFields = masterFields.split(';', Qt::SkipEmptyParts);
            band.detailFields = detailFields.split(';', Qt::SkipEmptyParts);
        }
    }
    // The question is skipped while the query screen is open. "Level 6 and above" matches the
    // "above 5" test in RunReport.
    if (!queryScreenOpen && m_dm.ctx().authorityLevel >= 6 && ReportQuestion::current()) {
        const ReportQuestion::Answer answer = ReportQuestion::current()->ask(path);
        if (answer == ReportQuestion::Answer::Cancel)
            return;
        if (answer == ReportQuestion::Answer::Design) {
            design(path, data);
            return;
        }
    }
    caller.extraLogoNames = {QStringLiteral("Logo")};
    addBranchList(data);
    deliver(prepare(std::move(report), std::move(data)), ReportQuestion::Answer::Preview);
}

} // namespace mirava
