#pragma once

#include "Command.h"

namespace mirava {

// Renders a template over datasets read with SQL, into a PDF file or a mail, for scheduled reports.
class ReportCommand : public Command {
public:
    QString name() const override { return QStringLiteral("report"); }
    QString summary() const override { return QStringLiteral("render a report template to PDF or mail it"); }
    QString usage() const override;
    bool drawsText() const override { return true; }
    int run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) override;
};

} // namespace mirava
