#pragma once

#include "reports/ReportDataset.h"
#include "reports/ReportQuestion.h"
#include "reports/ReportStandardObjects.h"

#include <QVector>
#include <functional>

namespace mirava {

class TFSDM;

// What the report chooser of a list screen does with the chosen template: once for the screen as it
// stands, or once per selected row with the screen's list moved to that row first, so that a
// template of one record prints each selected record.
class ReportChooser {
public:
    // `data` gives the screen's datasets again for every run, read after the list was moved.
    ReportChooser(TFSDM& dm, QString folder, std::function<ReportData()> data);

    ReportStandardObjects::Caller caller;
    // The selected rows of the screen's list, and how to move the list onto one of them.
    QVector<int> selectedRows;
    std::function<void(int row)> moveTo;

    // Prepares the template and shows it, prints it on `printer` (the dialog asks when empty) or
    // mails it, per selected row; the number of reports made.
    int run(const QString& file, ReportQuestion::Answer how, const QString& printer);

private:
    TFSDM& m_dm;
    QString m_folder;
    std::function<ReportData()> m_data;
};

} // namespace mirava
