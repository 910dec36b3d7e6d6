#pragma once

#include "spa/AgendaResource.h"

#include <QDateTime>
#include <QString>

namespace mirava {

class TMiravaDB;

// Closed time: an agenda row that blocks one staff member, room or piece of equipment for a range,
// with its kind (LOCATION). Database failures and refusals raise their message.
class ClosedTime {
public:
    explicit ClosedTime(TMiravaDB& db);

    // The new row's id. A staff member's closed time is listed under his column (RESOURCESID).
    int add(const AgendaResource& resource, const QDateTime& start, const QDateTime& finish,
            const QString& caption = {}, const QString& kind = {});
    void setKind(int id, const QString& kind);
    void remove(int id);

    static QString removeQuestion() {
        return QStringLiteral("İlgili işlemi silmek istediğinizden emin misniz ?");
    }
    static QString missingText() { return QStringLiteral("Kapalı zaman kaydı bulunamadı."); }
    static QString rangeText() { return QStringLiteral("Bitiş zamanı başlangıçtan sonra olmalı."); }
    static QString resourceText() { return QStringLiteral("Lütfen bir görevli, mekan veya alet seçin."); }
    static constexpr int kKindSize = 50;

private:
    TMiravaDB& m_db;
};

} // namespace mirava
