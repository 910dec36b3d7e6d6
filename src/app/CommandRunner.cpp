/*
 * Owns one instance of each sub-command and dispatches a parsed command line to the one named by
 * its first word. Parse errors, program help and command help are answered without touching the
 * database. Only a real command opens the data folder's database through TFSDM, and then its run
 * receives the remaining words. Status 2 marks command-line mistakes and 1 a database that cannot
 * be opened; otherwise the command's own status is returned.
 */
#include "CommandRunner.h"

#include "BalanceCommand.h"
#include "DbCommand.h"
#include "EntryCommand.h"
#include "ExportCommand.h"
#include "InvoiceRunCommand.h"
#include "MailCommand.h"
#include "MaintainCommand.h"
#include "MemberCommand.h"
#include "MonthlyRunCommand.h"
#include "ParamCommand.h"
#include "PassivateCommand.h"
#include "RatesCommand.h"
#include "ReportCommand.h"
#include "SpaCommand.h"
#include "SqlCommand.h"
#include "UserCommand.h"
#include "datamodule/TFSDM.h"
#include "foundation/DataFolder.h"

#include <cstdio>

namespace mirava {

// This order is the order of the help's command list, and find returns the first command whose
// name matches.
CommandRunner::CommandRunner() {
    m_commands.push_back(std::make_unique<ParamCommand>());
    m_commands.push_back(std::make_unique<SqlCommand>());
    m_commands.push_back(std::make_unique<MaintainCommand>());
    m_commands.push_back(std::make_unique<DbCommand>());
    m_commands.push_back(std::make_unique<ExportCommand>());
    m_commands.push_back(std::make_unique<UserCommand>());
    m_commands.push_back(std::make_unique<MemberCommand>());
    m_commands.push_back(std::make_unique<BalanceCommand>());
    m_commands.push_back(std::make_unique<EntryCommand>());
    m_commands.push_back(std::make_unique<SpaCommand>());
    m_commands.push_back(std::make_unique<RatesCommand>());
    m_commands.push_back(std::make_unique<MonthlyRunCommand>());
    m_commands.push_back(std::make_unique<InvoiceRunCommand>());
    m_commands.push_back(std::make_unique<PassivateCommand>());
    m_commands.push_back(std::make_unique<MailCommand>());
    m_commands.push_back(std::make_unique<ReportCommand>());
}

Command* CommandRunner::find(const QString& name) const {
    for (const auto& command : m_commands) {
        if (command->name() == name)
            return command.get();
    }
    return nullptr;
}

bool CommandRunner::isCommand(const CommandLine& cl) const {
    // A help flag with no words also counts, so --help alone is handled by run, which prints the
    // program help.
    return cl.help || !cl.words.isEmpty();
}

bool CommandRunner::drawsText(const CommandLine& cl) const {
    // Only the first word is looked up; a missing or unknown command draws no text, and run
    // reports it later.
    const Command* command = cl.words.isEmpty() ? nullptr : find(cl.words.first());
    return command && command->drawsText();
}

QString CommandRunner::programHelp(const std::vector<std::unique_ptr<Command>>& commands) {
    QString text =
        QStringLiteral("Usage: mirava [--home DIR] [COMMAND ...]\n"
                       "\n"
                       "Without a command the program window opens.\n"
                       "\n"
                       "Options:\n"
                       "  --home DIR   data folder (default: $MIRAVA_HOME, else ~/.local/share/mirava)\n"
                       "  --help       this help; COMMAND --help for a command's help\n"
                       "\n"
                       "Commands:\n");
    for (const auto& command : commands)
        text += "  " + command->name().leftJustified(12) + " " + command->summary() + "\n";
    return text;
}

int CommandRunner::run(const CommandLine& cl) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Both streams write UTF-8, so Turkish letters in names come out intact whatever the
    // terminal's default encoding is.
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    if (!cl.error.isEmpty()) {
        err << "mirava: " << cl.error << '\n';
        return 2;
    }
    // This branch is also reached by --help with no command word, which prints the program help
    // with status 0.
    if (cl.words.isEmpty()) {
        out << programHelp(m_commands);
        return 0;
    }
    Command* command = find(cl.words.first());
    if (!command) {
        err << "mirava: unknown command " << cl.words.first() << "\n\n" << programHelp(m_commands);
        return 2;
    }
    // Command help is answered before the database is opened, so it works even when the data
    // folder cannot be opened.
    if (cl.help) {
        out << command->usage();
        return 0;
    }
    TFSDM dm(DataFolder::resolve(cl.home));
    dm.makeCurrent();
    QString error;
    if (!dm.start(&error)) {
        err << "mirava: cannot open the database: " << error << '\n';
        return 1;
    }
    // The command receives only the words after its name; e.g. "mirava balance 1234" passes
    // [1234].
    return command->run(dm, cl.words.mid(1), out, err);
}

} // namespace mirava
