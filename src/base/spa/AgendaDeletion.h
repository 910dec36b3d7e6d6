#pragma once

#include <QString>

namespace mirava {

class TMiravaDB;

// Removing a pending row or a booking: the row turns to state 9 and the deletion log keeps who did
// it, when and why, both in one transaction. A reason is required, at least five characters once
// trimmed and at most 250.
class AgendaDeletion {
public:
    explicit AgendaDeletion(TMiravaDB& db);

    // Empty when done; otherwise why nothing was changed.
    QString SP_AJANDA_DELETE(int ajandaId, int userId, const QString& reason);

    static bool acceptsReason(const QString& reason);
    static QString reasonCounter(const QString& reason) {
        return QStringLiteral("250/%1").arg(reason.size());
    }
    static QString reasonText() { return QStringLiteral("Lütfen uygun bir silme nedeni girin!"); }
    static QString bookingHeading() {
        return QStringLiteral("Lütfen Rezervasyonu Neden Sildiğinizi Belirtin...");
    }
    static QString pendingHeading() {
        return QStringLiteral("Yapılacak Hizmeti Neden Sildiğinizi Belirtin...");
    }
    static QString missingText() { return QStringLiteral("Silinecek kayıt bulunamadı."); }
    static constexpr int kReasonSize = 250;

private:
    TMiravaDB& m_db;
};

} // namespace mirava
