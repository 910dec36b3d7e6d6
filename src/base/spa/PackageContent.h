#pragma once

#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

// What a package holds: PAKETICERIK, the ids of its services joined by ",". The service screen's
// picker ("İşlem Ekle/Çıkar") edits it; the sale and FN_PAKETHIZMET read it.
class PackageContent {
public:
    struct Item {
        int serviceId = 0;
        QString text; // the id, a space and the name, as the picker lists it
        bool ticked = false;
    };

    // The ids of the text in their order: pieces cut at ",", trimmed, the ones that are not whole
    // numbers left out.
    static QVector<int> ids(const QString& content);
    // The stored form of the ticked items' ids, in list order.
    static QString join(const QVector<Item>& items);

    static QString notPackageText() { return QStringLiteral("Sadece paket olan ürünler için çalışır !"); }

    explicit PackageContent(TMiravaDB& db);

    // The picker's items for a service: every service that is not a package, those the content
    // lists ticked. Refuses (MiravaError with notPackageText) when the service is not a package
    // (PAKETMI null, 0 or below); throws the database's message when it cannot be read.
    QVector<Item> pickerItems(const QVariant& paketmi, const QString& content);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
