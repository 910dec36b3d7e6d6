/*
 * Binds several datasets into one unit for open, close, cancel and post. AddDataSet stores each
 * dataset in a list and points its m_transaction back here; removeDataSet and the destructor clear
 * that link. Post lets every member post its own edit in master-first order. With cached updates
 * it then opens a TransactionScope on the first member's connection, writes deletions
 * details-first and inserts and updates masters-first, and commits. Success syncs each row's
 * original to its values and empties the pending lists; failure rolls the scope back and leaves
 * every change pending.
 */
#include "data/TDDTransaction.h"

#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"

namespace mirava {

TDDTransaction::TDDTransaction(QObject* parent) : QObject(parent) {}

// Members hold a plain pointer back to this object; clearing it keeps them from reaching a
// destroyed transaction.
TDDTransaction::~TDDTransaction() {
    for (TDDSet* member : m_members)
        member->m_transaction = nullptr;
}

// Null and already-added datasets are ignored, so each dataset appears once and the list keeps the
// order of first addition, which orderedMembers falls back on.
void TDDTransaction::AddDataSet(TDDSet* dataset) {
    if (!dataset || m_members.contains(dataset))
        return;
    m_members.append(dataset);
    dataset->m_transaction = this;
}

// The back link is cleared only while it still points here, so a dataset since added to another
// transaction keeps that link.
void TDDTransaction::removeDataSet(TDDSet* dataset) {
    m_members.removeAll(dataset);
    if (dataset && dataset->m_transaction == this)
        dataset->m_transaction = nullptr;
}

TDDSet* TDDTransaction::FindDataSet(const QString& name) const {
    for (TDDSet* member : m_members) {
        if (member->objectName() == name)
            return member;
    }
    return nullptr;
}

// Repeatedly takes the first remaining dataset whose master is null or already taken. Members [D,
// M], D's master M: pass one skips D and takes M, pass two takes D, giving [M, D]. A master
// outside the transaction counts as absent.
QVector<TDDSet*> TDDTransaction::orderedMembers() const {
    QVector<TDDSet*> ordered;
    QVector<TDDSet*> rest = m_members;
    while (!rest.isEmpty()) {
        bool moved = false;
        for (int i = 0; i < rest.size(); ++i) {
            TDDSet* master = rest[i]->masterDataSet();
            if (!master || !rest.contains(master)) {
                ordered.append(rest.takeAt(i));
                moved = true;
                break;
            }
        }
        if (!moved) // a cycle of masters: keep the declared order
            return ordered + rest;
    }
    return ordered;
}

// Deletions send the first stored original value to writeDelete, then log the row. Inserts and
// updates find their row by uid, skip a uid with no row, and pass that uid's modified entry along;
// only updates are logged here. The first failure stops the pass.
bool TDDTransaction::writePending(TDDSet& ds, bool deletes) {
    // Each change is written with its change-log row, inside the transaction's own.
    if (deletes) {
        for (const QVector<QVariant>& original : ds.m_pending.deleted) {
            if (!ds.writeDelete(original.value(0)) || !ds.logDelete(original))
                return false;
        }
        return true;
    }
    for (quint64 uid : ds.m_pending.inserted) {
        const int row = ds.rowOfUid(uid);
        if (row >= 0 && !ds.writeInsert(ds.m_rows[row], ds.m_pending.modified.value(uid)))
            return false;
    }
    for (quint64 uid : ds.m_pending.updated) {
        const int row = ds.rowOfUid(uid);
        if (row >= 0 && (!ds.writeUpdate(ds.m_rows[row], ds.m_pending.modified.value(uid)) ||
                         !ds.logChange(ds.m_rows[row])))
            return false;
    }
    return true;
}

bool TDDTransaction::Post() {
    m_lastError.clear();
    if (ReadOnly)
        return true;
    const QVector<TDDSet*> members = orderedMembers();
    for (TDDSet* member : members) {
        // Each member finishes its own edit first; the first failure stops Post and takes that
        // member's error.
        if (!member->post()) {
            m_lastError = member->lastError();
            return false;
        }
    }
    if (!CachedUpdates || !HasUncommittedChanges())
        return true;
    // Inside an outer transaction the writes form a nested unit: a failure undoes them alone.
    TransactionScope scope(members.first()->connection());
    if (!scope.isActive()) {
        m_lastError = TMiravaDB::errorText(scope.error());
        return false;
    }
    // Members can ask committing() while their rows are written.
    m_committing = true;
    bool ok = true;
    // Details lose their rows before their masters; masters get theirs before their details.
    for (int i = members.size() - 1; ok && i >= 0; --i)
        ok = writePending(*members[i], true);
    for (int i = 0; ok && i < members.size(); ++i)
        ok = writePending(*members[i], false);
    // When no text is set yet, the first member with an error text supplies it.
    for (TDDSet* member : members) {
        if (!ok && m_lastError.isEmpty() && !member->lastError().isEmpty())
            m_lastError = member->lastError();
    }
    if (ok && !scope.commit()) {
        ok = false;
        m_lastError = TMiravaDB::errorText(scope.error());
    }
    m_committing = false;
    if (!ok) {
        // Pending lists stay untouched, so the user can correct the cause and call Post again.
        m_rollingBack = true;
        scope.rollback();
        m_rollingBack = false;
        return false;
    }
    // Rows now match the database: original takes the current values, and each pending list starts
    // empty.
    for (TDDSet* member : members) {
        for (TDDSet::Row& row : member->m_rows)
            row.original = row.values;
        member->m_pending = TDDSet::Pending();
    }
    return true;
}

// Every member drops its edit and pending changes; an open one reloads from the database.
void TDDTransaction::Cancel() {
    if (ReadOnly)
        return;
    for (TDDSet* member : m_members) {
        member->cancel();
        member->m_pending = TDDSet::Pending();
        if (member->isOpen())
            member->RefreshWithoutBlink();
    }
}

bool TDDTransaction::Open() {
    bool ok = true;
    // open() runs before the &&, so one failure does not stop the later members; the result is
    // false if any failed.
    for (TDDSet* member : orderedMembers())
        ok = member->open() && ok;
    return ok;
}

void TDDTransaction::Close() {
    for (TDDSet* member : m_members)
        member->close();
}

bool TDDTransaction::HasChanges() const {
    return std::any_of(m_members.begin(), m_members.end(), [](const TDDSet* m) { return m->HasChanges(); });
}

bool TDDTransaction::HasUncommittedChanges() const {
    return std::any_of(m_members.begin(), m_members.end(),
                       [](const TDDSet* m) { return m->HasUncommittedChanges(); });
}

} // namespace mirava
