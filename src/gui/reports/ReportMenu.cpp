/*
 * Fills a menu with one action per visible report command and runs the command named by the chosen
 * caption. run() looks the command up again and picks a path. Text reports open through TFFilitre;
 * other templates go to ReportRunner, with rows from the command's SQL query when it has one.
 */
#include "reports/ReportMenu.h"

#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "reports/OpenQuery.h"
#include "reports/ReportMenuCommands.h"
#include "reports/ReportRunner.h"
#include "screens/ShowingFailure.h"
#include "textreports/TFFilitre.h"

#include <QApplication>
#include <QMenu>

namespace mirava {

void ReportMenu::fill(QMenu* menu, TFSDM& dm) {
    for (const ReportMenuCommands::Command& command : ReportMenuCommands::all()) {
        if (command.hidden)
            continue;
        const QString caption = command.caption;
        // The caption is copied and dm is held by reference, so dm must outlive the menu's
        // actions.
        menu->addAction(caption, menu, showingFailure([&dm, caption] { run(dm, caption); }));
    }
}

void ReportMenu::run(TFSDM& dm, const QString& caption) {
    const ReportMenuCommands::Command* command = ReportMenuCommands::find(caption);
    if (!command || command->templateName.isEmpty())
        return;
    if (command->isTextReport()) {
        TFFilitre::openFromMenu(dm, command->templateName, QStringLiteral("1.0"),
                                QApplication::activeWindow());
        return;
    }
    std::shared_ptr<ReportDataset> rows;
    if (command->sql) {
        QueryResult result;
        const QVariantList parameters = command->parameters ? command->parameters() : QVariantList();
        // If the query cannot be opened the report is not run; without SQL the rows stay null.
        if (!OpenQuery(result, command->sql(dm.DB().dialect()), parameters))
            return;
        rows = ReportDataset::of(result);
    }
    ReportRunner(dm).RunListReport(command->templateName, rows);
}

} // namespace mirava
