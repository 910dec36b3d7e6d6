/*
 * Keeps one look-up dataset per connection name in a process-wide registry of weak pointers. The
 * first screen to ask opens it and later screens share it. Once the last holder lets go, the slot
 * expires and the next request opens a fresh one.
 */
#include "members/MemberLookup.h"

#include "data/TDDSet.h"
#include "data/TMiravaDB.h"

#include <QHash>

namespace mirava {

namespace {
// Keyed by connection name: a connection's look-up lives while some screen holds it.
QHash<QString, std::weak_ptr<TDDSet>>& registry() {
    static QHash<QString, std::weak_ptr<TDDSet>> map;
    return map;
}
} // namespace

std::shared_ptr<TDDSet> MemberLookup::shared(TMiravaDB& db) {
    std::weak_ptr<TDDSet>& slot = registry()[db.connectionName()];
    // The connection check makes another TMiravaDB with the same name get its own look-up rather
    // than one bound to a different connection.
    if (std::shared_ptr<TDDSet> held = slot.lock(); held && &held->connection() == &db)
        return held;
    auto lookup = std::make_shared<TDDSet>(db);
    lookup->eTableName = QStringLiteral("QUYEADSOYAD");
    lookup->eOrder = QStringLiteral("ADI, SOYADI");
    lookup->eAllowedUpdateKinds = 0;
    lookup->open();
    slot = lookup;
    return lookup;
}

void MemberLookup::reopen(TMiravaDB& db) {
    const auto found = registry().constFind(db.connectionName());
    // With no screen ever asking for this connection, there is nothing to reread.
    if (found == registry().constEnd())
        return;
    if (std::shared_ptr<TDDSet> held = found->lock(); held && &held->connection() == &db) {
        held->close();
        held->open();
    }
}

} // namespace mirava
