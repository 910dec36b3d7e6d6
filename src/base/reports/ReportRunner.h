#pragma once

#include "reports/ReportDataset.h"
#include "reports/ReportEnvironment.h"
#include "reports/ReportQuestion.h"
#include "reports/ReportStandardObjects.h"

#include <QHash>
#include <QString>
#include <memory>

namespace mirava {

class ReportRun;
class ReportTemplate;
class TFSDM;

// Runs named templates for the screens: finds the template, checks the right to it, hands the
// datasets over, fills the standard objects, asks how to proceed where the user may design, and
// shows, prints, mails or designs the report.
class ReportRunner {
public:
    explicit ReportRunner(TFSDM& dm);
    ~ReportRunner();

    // What the calling screen adds to a run.
    ReportStandardObjects::Caller caller;
    int recordId = 0;
    // The printer of this run, printed on without the printer dialog; cleared after every run.
    QString pinnedPrinter;
    // The query screen is open: list reports are shown without the question.
    bool queryScreenOpen = false;
    // Report variables of this run by name (the selected record's ids, …); cleared after every run.
    QHash<QString, QString> variables;

    // A screen's named template (member card, receipts, bills, …) over up to three datasets.
    void RunReport(const QString& fileName, std::shared_ptr<ReportDataset> first,
                   std::shared_ptr<ReportDataset> second = {}, std::shared_ptr<ReportDataset> third = {});
    // A list report of the report menu over one dataset; the template's "SQLD"/"SQLD2" add details.
    void RunListReport(const QString& fileName, std::shared_ptr<ReportDataset> dataset);

    // Refuses with "%s raporunu almaya yetkili degilsiniz." when the list right is required and missing.
    void checkRight(const QString& fileName);
    // The datasets every run gets besides the caller's: the branch list as "frDB6".
    void addBranchList(ReportData& data);
    // What the run's expressions know of the logged-in user, the branch and the calling record.
    ReportEnvironment environment() const;
    // A prepared run over a loaded template, its standard objects filled.
    std::shared_ptr<ReportRun> prepare(ReportTemplate report, ReportData data);
    // Shows, prints or mails a prepared run as answered.
    void deliver(const std::shared_ptr<ReportRun>& run, ReportQuestion::Answer answer);
    // Opens the designer after the option password "FR Rapor Tasarım".
    void design(const QString& templatePath, const ReportData& data);

private:
    void reset();

    TFSDM& m_dm;
};

} // namespace mirava
