#pragma once

#include "entry/EntryMember.h"
#include "entry/EntryTile.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace mirava {

class ParamStore;
class QueryResult;
class TMiravaDB;

// What the entry desk reads: the members a card or a name finds, the member with his balances and
// key, and one tile per contract he can come in or leave on. "Now" is always the caller's, so the
// desk's clock decides and tests can fix it. Every read answers nothing, with lastError() set, when
// the database cannot be read.
class EntryDesk {
public:
    explicit EntryDesk(TMiravaDB& db);

    // The members whose card number is exactly the text; when it is nobody's card number, those whose
    // name ("first name surname") contains it, compared as a Turkish case-insensitive collation would;
    // by name. Blank text finds nobody. Several matches are for the desk's choice dialog.
    std::optional<QVector<EntryMember>> find(const QString& text);
    // The members whose card number is exactly `card` (a card reader's search).
    std::optional<QVector<EntryMember>> findByCard(const QString& card);
    // The member with his balances of `today` and the key of his newest visit; nothing without
    // lastError() when no such member exists.
    std::optional<EntryMember> member(int memberId, const QDate& today);

    // One tile per contract of the member, holder or second member, that runs on the day of `now`
    // (from BTARIH to the actual end, both days included), and per contract he is still inside on,
    // by contract number; then one per open visit of his that no contract tile carries, by visit
    // number, so that every visit the desk lists as inside can be closed here.
    std::optional<QVector<EntryTile>> tiles(int memberId, const QDateTime& now);
    // The tile of one contract; nothing without lastError() when the member has no such tile.
    std::optional<EntryTile> tile(int memberId, int contractId, const QDateTime& now);
    // The tile of one open visit of the member that no contract tile carries; nothing without
    // lastError() when the visit is closed, someone else's or carried by a contract tile.
    std::optional<EntryTile> openVisitTile(int memberId, int visitId);

    // Whether the desk must ask keyQuestion() before recording an entry with `keyNumber`: it is
    // blank and the "Anahtar Uyarısı Gelmesin" setting is off.
    static bool asksForKey(ParamStore& params, const QString& keyNumber);
    static QString keyQuestion() { return QStringLiteral("Anahtar no girmediniz! Devam edilsin mi?"); }
    // The seconds after an entry or exit within which a card read again does nothing (a turnstile
    // reading one card twice), from "Giris" / repeatedReadKey(); 0 turns the guard off.
    static int repeatedReadSeconds(ParamStore& params);
    static QString repeatedReadKey() {
        return QStringLiteral("Kart Tekrar Okuma Aralığı (Saniye, 0 = Kapalı)");
    }

    const QString& lastError() const { return m_lastError; }

private:
    std::optional<QVector<EntryMember>> readMembers(const QString& condition, const QVariantList& params);
    std::optional<QVector<EntryTile>> readTiles(int memberId, int contractId, const QDateTime& now);
    std::optional<QVector<EntryTile>> readOpenVisitTiles(int memberId, int visitId);
    bool run(const QString& sql, const QVariantList& params, QueryResult& rows);

    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
