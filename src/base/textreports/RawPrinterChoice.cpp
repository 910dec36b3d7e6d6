/*
 * Picks the queue for a raw print: find matches a caller's name against the server's queues, and
 * choose falls back to the installed printer screen, or fails with a message when there is none.
 */
#include "textreports/RawPrinterChoice.h"

#include "foundation/MiravaError.h"
#include "textreports/TextOutputWindows.h"

namespace mirava {

QString RawPrinterChoice::find(const QStringList& queues, const QString& name) {
    if (name.isEmpty())
        return {};
    for (const QString& queue : queues) {
        if (queue.compare(name, Qt::CaseInsensitive) == 0)
            return queue;
    }
    // Searched from the end, so of queues "Epson" and "Epson LX" the name "eps" gives "Epson LX".
    for (qsizetype i = queues.size() - 1; i >= 0; --i) {
        if (queues[i].contains(name, Qt::CaseInsensitive))
            return queues[i];
    }
    return {};
}

QString RawPrinterChoice::choose(const QStringList& queues, const QString& name) {
    const QString found = find(queues, name);
    if (!found.isEmpty())
        return found;
    if (TextOutputWindows* windows = TextOutputWindows::current())
        return windows->choosePrinter(queues, name);
    if (name.isEmpty())
        throw MiravaError(QStringLiteral("Yazıcı seçilmedi; yazıcıyı seçecek bir pencere de yok."));
    throw MiravaError(name + QStringLiteral(" yazıcısı bulunamadı; yazıcıyı seçecek bir pencere de yok."));
}

} // namespace mirava
