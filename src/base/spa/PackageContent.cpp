/*
 * Converts a package's stored content text to and from the service picker's items. ids() parses
 * the comma-separated text and join() writes the ticked items back in that form. pickerItems()
 * lists every non-package service, ticking the ones the content already holds.
 */
#include "spa/PackageContent.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"

#include <QSqlError>
#include <QStringList>

namespace mirava {

PackageContent::PackageContent(TMiravaDB& db) : m_db(db) {}

QVector<int> PackageContent::ids(const QString& content) {
    QVector<int> found;
    // For example, " 3, x,5,,7 " gives 3, 5 and 7: the empty piece is skipped and "x" fails to
    // parse.
    for (const QString& piece : content.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = piece.trimmed().toInt(&ok);
        if (ok)
            found.append(id);
    }
    return found;
}

QString PackageContent::join(const QVector<Item>& items) {
    QStringList ticked;
    for (const Item& item : items) {
        if (item.ticked)
            ticked.append(QString::number(item.serviceId));
    }
    // With nothing ticked the result is an empty text.
    return ticked.join(u',');
}

QVector<PackageContent::Item> PackageContent::pickerItems(const QVariant& paketmi, const QString& content) {
    // A null PAKETMI, or one of 0 or below, refuses before any query runs.
    if (paketmi.isNull() || paketmi.toInt() <= 0)
        throw MiravaError(notPackageText());
    QueryResult rows;
    QSqlError error;
    if (!m_db.run(
            "SELECT HIZMETID, HIZMETADI FROM KRHIZMET WHERE PAKETMI IS NULL OR PAKETMI = 0 ORDER BY HIZMETID",
            {}, &rows, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    const QVector<int> listed = ids(content);
    QVector<Item> items;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int id = rows.value(r, 0).toInt();
        // An id listed in the content but missing from the list, such as a package, is silently
        // dropped when join() rebuilds the text.
        items.append({id, QString::number(id) + u' ' + rows.value(r, 1).toString(), listed.contains(id)});
    }
    return items;
}

} // namespace mirava
