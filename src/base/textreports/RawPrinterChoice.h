#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// Which queue a raw print goes to. A caller's printer name is taken when a queue answers to it;
// otherwise the user chooses on the printer screen.
class RawPrinterChoice {
public:
    // The queue of exactly that name, else the last one containing it; empty when none does or no
    // name is given. Queue names are compared ignoring case, as print servers treat them.
    static QString find(const QStringList& queues, const QString& name);
    // The found queue, else the one chosen on the printer screen; empty when the user cancelled.
    // Throws MiravaError when no queue is found and there is no screen to ask on.
    static QString choose(const QStringList& queues, const QString& name);
};

} // namespace mirava
