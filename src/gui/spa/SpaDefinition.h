#pragma once

#include <QString>
#include <QVector>
#include <utility>

namespace mirava {

// One field of a spa definition screen: its caption, how it is edited and, for a choice, where the
// choices come from.
struct SpaField {
    enum class Kind {
        Text,   // `width` characters
        Number, // whole number
        Amount, // money, two decimals
        Time,   // time of day
        Date,
        Flag,
        Day,      // a KRGUN day, shown by its name
        Place,    // a KRGMEKAN general place
        Group,    // a KRHIZMETGRUP service group
        Currency, // a currency code
        Resource  // the resource of a closure screen (the screen's resourceTable)
    };
    QString field;
    QString caption;
    Kind kind = Kind::Text;
    int width = 50;
};

// A spa catalogue screen: a standard screen over one table, its list columns and card editors from
// `fields`, new rows taking `defaults`.
struct SpaDefinition {
    QString className;
    QString formName;
    QString caption;
    QString table;
    QString key;
    QString filter; // a fixed condition of the screen's rows (the service or stock kind)
    QString order;
    QVector<SpaField> fields;
    QVector<std::pair<QString, QString>> defaults;
    // Closure screens: the resource table and its id and name columns.
    QString resourceTable;
    QString resourceId;
    QString resourceName;
    bool packagePicker = false;  // "İşlem Ekle/Çıkar"
    bool posStock = false;       // the point-of-sale stock lookup of POSSTOKID
    bool posStockHidden = false; // without the point-of-sale parameter the field is hidden, not only disabled

    static const QVector<SpaDefinition>& all();
};

} // namespace mirava
