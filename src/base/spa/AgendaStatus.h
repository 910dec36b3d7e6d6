#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

// The state menu of a booking and the change of state of the selected entries.
class AgendaStatus {
public:
    struct Item {
        int state = 0;
        QString caption;
        bool checked = false;
        bool enabled = false;
    };

    // The menu for a selection whose first entry is in `state`: that state marked, the first three
    // while it is below "Bitti", the last two always.
    static QVector<Item> menu(int state);
    static QString question(const QString& caption) {
        return "Rezervasyon durumunu " + caption + " durumuna almak istediniz emin misiniz?";
    }
    static QString missingText() { return QStringLiteral("Kayıt bulunamadı!!"); }
    static QString closedTimeText() { return QStringLiteral("Kapalı zamana durum verilemez."); }
    static QString finishedText() {
        return QStringLiteral("\"Bitti\" olan rezervasyon Opsiyonlu, Kesin veya İptal durumuna alınamaz.");
    }

    explicit AgendaStatus(TMiravaDB& db);
    // Gives every entry the state in one transaction, "Başladı" with the sale date and time of `now`.
    // Empty when done; otherwise why nothing was changed.
    QString apply(const QVector<int>& ids, int state, const QDateTime& now);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
