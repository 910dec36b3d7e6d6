#pragma once

#include <QStringList>

namespace mirava {

// The program's arguments: global options (--home DIR, --help) anywhere, then the command words.
struct CommandLine {
    QString home;
    bool help = false;
    QStringList words;
    QString error;

    static CommandLine parse(const QStringList& arguments);
};

} // namespace mirava
