/*
 * Implements "param get" and "param set" on the data module's working parameters. For get, an
 * explicit default or the key's known default goes through ReadParam. A key with neither is only
 * looked up, and it is reported as unset when it is missing. Set writes the value through
 * WriteParam.
 */
#include "ParamCommand.h"

#include "datamodule/TFSDM.h"
#include "foundation/KnownParams.h"

namespace mirava {

QString ParamCommand::usage() const {
    return QStringLiteral(
        "mirava param get SECTION KEY [DEFAULT]   print a working parameter\n"
        "mirava param set SECTION KEY VALUE       write a working parameter\n"
        "\n"
        "A parameter read for the first time is stored with its default, as the program does.\n"
        "Without DEFAULT, the default the program knows for the key is used; a key the program\n"
        "does not know and that is not stored yet is reported and left unstored.\n");
}

int ParamCommand::run(TFSDM& dm, const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString verb = args.value(0);
    // "get" takes a section and a key, plus an optional default, which makes three or four words
    // in all.
    if (verb == "get" && (args.size() == 3 || args.size() == 4)) {
        const QString& section = args[1];
        const QString& key = args[2];
        // An explicit DEFAULT takes precedence over the default KnownParams has for the key.
        const auto known =
            args.size() == 4 ? std::optional<QString>(args[3]) : KnownParams::defaultOf(section, key);
        if (known) {
            out << dm.params().ReadParam(section, key, *known) << '\n';
            return 0;
        }
        QString value;
        // With no default available, find only reads, so an unknown, unset key is never stored.
        if (!dm.params().find(section, key, value)) {
            err << "mirava: parameter " << section << " / " << key
                << " is not set (give a DEFAULT to store one)\n";
            return 1;
        }
        out << value << '\n';
        return 0;
    }
    // "set" needs exactly a section, a key and a value. It prints nothing on success.
    if (verb == "set" && args.size() == 4) {
        if (!dm.params().WriteParam(args[1], args[2], args[3])) {
            err << "mirava: the parameter could not be written\n";
            return 1;
        }
        return 0;
    }
    err << "mirava: usage:\n" << usage();
    return 2;
}

} // namespace mirava
