/*
 * Turns an entry tile's state into the desk's decisions and texts. closedText checks its
 * conditions in a fixed order and returns the first refusal. enabled() lets any member who is
 * inside through regardless of that refusal, and entryRefusal adds the monthly quota, which never
 * disables the tile.
 */
#include "entry/EntryTile.h"

namespace mirava {

bool EntryTile::enabled(const QTime& time) const {
    // A member who is inside can always leave, whatever closedText would say about coming in.
    return inside() || closedText(time).isEmpty();
}

QString EntryTile::entryRefusal(const QTime& time) const {
    const QString closed = closedText(time);
    if (!closed.isEmpty())
        return closed;
    return quotaUsedUp() ? quotaUsedUpText() : QString();
}

// The first failing check supplies the text. For example, a passive card on a contract that does
// not run today reports only that the contract is not valid today. The `!window` test comes first,
// so window is dereferenced only when it is present.
QString EntryTile::closedText(const QTime& time) const {
    if (openVisitOnly)
        return openVisitEntryText();
    if (!runsToday)
        return QStringLiteral("Üyelik bugün geçerli değil.");
    if (cardPassive())
        return QStringLiteral("Üye kartı pasif.");
    if (!contractActive)
        return QStringLiteral("Üyelik aktif değil.");
    if (restricted && !window)
        return QStringLiteral("Bugün giriş izni yok.");
    if (restricted && !window->admits(time))
        return QStringLiteral("Giriş saati dışında.");
    return QString();
}

QString EntryTile::actionText() const {
    return inside() ? QStringLiteral("Çıkış") : QStringLiteral("Giriş");
}

QString EntryTile::windowText() const {
    if (!restricted || !window)
        return QString();
    return QStringLiteral("Giriş/Çıkış Saati : ") + window->start.toString(QStringLiteral("HH:mm")) + "/" +
           window->end.toString(QStringLiteral("HH:mm"));
}

QString EntryTile::countText() const {
    if (openVisitOnly)
        return QString();
    if (quota >= 1)
        return QStringLiteral("Giriş : %1/%2").arg(quota).arg(entriesThisMonth);
    return QStringLiteral("Sınırsız Giriş. Toplam Giriş : %1").arg(entriesThisMonth);
}

QString EntryTile::openVisitNote(const QDateTime& began) {
    return QStringLiteral("Açık kayıt : ") + began.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace mirava
