#pragma once

#include <QByteArray>
#include <QString>

namespace mirava {

class TMiravaDB;

// The member photos of UYEFOTO. The card shows and replaces a member's first photo: the row with the
// lowest FOTONO (numbered rows before unnumbered ones, then by FOTOID); a member without one gets a
// row with FOTONO 1. Database errors are reported through the connection's program and leave the
// routines as an empty picture or a false result.
class MemberPhotos {
public:
    explicit MemberPhotos(TMiravaDB& db);

    // The picture (JPEG) of the member's first photo; empty when the member has none.
    QByteArray firstPhoto(int uyeid);
    // Stores `picture` as the member's first photo in one transaction; throws a MiravaError for a member
    // that is not saved. Desks storing for one member at once wait for each other, so the member
    // never gets a second first photo.
    bool storeFirstPhoto(int uyeid, const QByteArray& picture);
    // Throws a MiravaError for a member that is not saved: photos belong to a saved card. False after
    // a database error.
    bool requireSavedMember(int uyeid);

    static QString unsavedMemberText();
    const QString& lastError() const { return m_lastError; }

private:
    bool memberExists(int uyeid, bool lock, bool& exists);
    bool failed(const QString& text);

    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
