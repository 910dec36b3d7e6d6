#pragma once

#include "Command.h"

namespace mirava {

// Renders a template over datasets read with SQL, into a PDF file or a mail, or runs a query
// report's definition to text, a spreadsheet, a text file or XML, for scheduled reports.
class ReportCommand : public Command {
public:
    QString name() const override { return QStringLiteral("report"); }
    QString summary() const override {
        return QStringLiteral("render a report template to PDF or mail it, or run a text report");
    }
    QString usage() const override;
    bool drawsText() const override { return true; }
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;

private:
    int runTemplate(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
    int runText(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace mirava
