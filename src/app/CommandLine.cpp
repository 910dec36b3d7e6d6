/*
 * Splits the arguments after the program name into the --home folder, the help flag and command
 * words. --help, -h and --home are recognized anywhere before --. An unknown --option is an error
 * only before the first word, so "balance --x" keeps --x as a word.
 */
#include "CommandLine.h"

namespace mirava {

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine cl;
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (optionsEnded) {
            cl.words.append(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--home") {
            if (i + 1 >= arguments.size()) {
                cl.error = QStringLiteral("--home needs a folder");
                return cl;
            }
            // A repeated --home replaces the earlier folder, so the last one wins.
            cl.home = arguments[++i];
        } else if (arg.startsWith("--home=")) {
            cl.home = arg.mid(7);
        } else if (arg.startsWith("--") && cl.words.isEmpty()) {
            cl.error = "unknown option " + arg;
            return cl;
        } else {
            cl.words.append(arg);
        }
    }
    return cl;
}

} // namespace mirava
