#pragma once

#include "spa/SpaSettings.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

struct SaleRequest {
    int memberId = 0;
    int serviceId = 0;
    QString userCode;
    QDateTime saleTime; // invalid: the database server's clock
    int labelColor = 65535;
    int durum = 0;
};

struct SaleOutcome {
    bool sold = false;
    QString reason;   // why nothing was written
    QVector<int> ids; // the pending rows written, in order
    QString packageGroup;
};

// The sale of a service or package to a member: pending agenda rows (no time yet) priced in the
// service's currency and in local money at the sale day's rate. A package with content becomes one
// row per content service, sharing the package price by list price; every row of one sale shares
// one PAKETGRUP. The whole sale is one transaction: a row that cannot be written leaves none.
class SpaSale {
public:
    SpaSale(TMiravaDB& db, const SpaSettings& settings);

    SaleOutcome sell(const SaleRequest& request);

    static QString serviceMissingText() { return QStringLiteral("Hizmet bulunamadı!!"); }
    static QString rateMissingText(const QString& currency) {
        return QStringLiteral("%1 için satış tarihinde kur bulunamadı.").arg(currency);
    }
    // The note of the rows of a package whose content has no list prices.
    static QString equalShareNote() {
        return QStringLiteral("Paket içeriğinin liste fiyatları toplamı sıfır; paket fiyatı eşit bölündü.");
    }

private:
    struct Line {
        int serviceId = 0;
        double price = 0;
        QString currency;
        int packageId = 0;
        QString note;
    };

    SaleOutcome sellLocked(const SaleRequest& request, const QDateTime& saleTime);
    bool packageLines(int packageId, double packagePrice, const QString& content, QVector<Line>& lines);

    TMiravaDB& m_db;
    SpaSettings m_settings;
    QString m_error;
};

} // namespace mirava
