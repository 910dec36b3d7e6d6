/*
 * Keeps a screen's settings in its FORMLAR row. loadOrCreate looks the row up by the upper-cased
 * name. When none exists, it inserts one built from FormDefaults and reads it back. fromRow maps
 * the row's columns onto FormConfig. Later updates select the row by formName as read from it.
 * isRequired and overrides parse the comma list and the semicolon list that the row holds as text.
 */
#include "screens/FormConfig.h"

#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"

namespace mirava {

namespace {
FormConfig fromRow(const QueryResult& row) {
    FormConfig c;
    c.loaded = true;
    // Both helpers read row 0 by column name.
    auto text = [&row](const char* field) { return row.value(0, QString::fromLatin1(field)).toString(); };
    auto number = [&row](const char* field) { return row.value(0, QString::fromLatin1(field)).toInt(); };
    c.formName = text("FORMADI");
    c.caption = text("CAPTION");
    c.windowState = number("WSTATE");
    c.maxRows = number("MAXKAYIT");
    const QString list = TranslateText(text("LBASLIK"));
    c.listTitle = list;
    // The card and detail titles reuse the translated list title when their text equals LBASLIK;
    // otherwise each is translated on its own.
    c.cardTitle = text("KBASLIK") != text("LBASLIK") ? TranslateText(text("KBASLIK")) : list;
    c.titleColumn = text("DBASLIK") != text("LBASLIK") ? TranslateText(text("DBASLIK")) : list;
    c.listEditable = number("LGIRIS") == 1;
    c.detailEditable = number("DGIRIS") == 1;
    c.dateColumn = text("TARIHALANI").trimmed();
    c.periodCode = number("TARIHARALIGI");
    c.tabColumn = text("TABALAN").trimmed();
    c.tabWidth = number("TABGENISLIK");
    c.tabSql = text("TABSQL");
    c.tabs = text("TABS");
    c.requiredColumns = text("ZORUNLUALAN");
    c.captionOverrides = text("ETIKETLER");
    c.width = number("WIDTH");
    c.height = number("HEIGHT");
    // A NULL TASARIMAKTIF counts as active. The null check is needed because number() reads NULL
    // as 0.
    c.designActive = row.value(0, "TASARIMAKTIF").isNull() || number("TASARIMAKTIF") == 1;
    c.keepCardPage = number("KAYITSAYFASIAKTIF") == 1;
    c.detailTable = text("DETAYTABLO").trimmed();
    c.detailKey = text("DETAYKEY").trimmed();
    c.masterKey = text("MASTERKEY").trimmed();
    return c;
}
} // namespace

FormConfig FormConfig::loadOrCreate(TFSDM& dm, const FormDefaults& d) {
    const QString name = d.formName.toUpper();
    QueryResult row;
    const QString select = "SELECT * FROM FORMLAR WHERE FORMADI = ?";
    // An existing row is returned as is; the defaults are used only to create a missing one.
    if (dm.DB().run(select, {name}, &row) && !row.isEmpty())
        return fromRow(row);
    const QString maxRows = dm.params().ReadParam("DataSet", "Listelerde Std Kayit Sayisi", "1000");
    // Texts are cut with left() to each column's width. WSTATE is 2 when maximised and 0
    // otherwise, TASARIMAKTIF starts at 1, empty required columns go in as NULL, and a setting
    // that is not positive or not a number gives 1000 rows. The insert's result is not checked;
    // the read-back decides.
    dm.DB().run(
        "INSERT INTO FORMLAR (FORMADI, TASARIMAKTIF, CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, "
        "LGIRIS, DGIRIS, ETABLENAME, EFILTER, ECOLUMNS, EORDER, WIDTH, HEIGHT, TARIHALANI, TARIHARALIGI, "
        "ZORUNLUALAN) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {name, d.caption.left(100), d.maximised ? 2 : 0, maxRows.toInt() > 0 ? maxRows.toInt() : 1000,
         d.caption.left(100), (d.cardCaption.isEmpty() ? d.caption : d.cardCaption).left(100),
         (d.detailCaption.isEmpty() ? d.caption : d.detailCaption).left(100), d.listEditable ? 1 : 0,
         d.detailEditable ? 1 : 0, d.tableName.left(50), d.filter.left(150), d.columns.left(100),
         d.order.left(15), d.width, d.height, d.dateColumn.left(15), d.periodCode,
         d.requiredColumns.isEmpty() ? QVariant() : QVariant(d.requiredColumns.left(100))});
    // Reading back means the returned config holds what the database actually stored.
    if (dm.DB().run(select, {name}, &row) && !row.isEmpty())
        return fromRow(row);
    // Returned with `loaded` false when the row can be neither found nor made.
    return {};
}

bool FormConfig::isRequired(const QString& field) const {
    // With "ADI,SOYADI," the field "soyadi" counts as required. The empty piece after the trailing
    // comma is skipped.
    const QStringList names = requiredColumns.split(',', Qt::SkipEmptyParts);
    return std::any_of(names.begin(), names.end(), [&field](const QString& n) {
        return n.trimmed().compare(field, Qt::CaseInsensitive) == 0;
    });
}

QHash<QString, QString> FormConfig::overrides() const {
    QHash<QString, QString> result;
    for (const QString& piece : captionOverrides.split(';', Qt::SkipEmptyParts)) {
        // "lblAdi=Adı" maps lblAdi to "Adı". eq > 0 requires a non-empty name, the text is not
        // trimmed, and a later entry for the same name replaces an earlier one.
        const int eq = piece.indexOf('=');
        if (eq > 0)
            result.insert(piece.left(eq).trimmed(), piece.mid(eq + 1));
    }
    return result;
}

bool FormConfig::saveSize(TFSDM& dm, int state, int newWidth, int newHeight) const {
    return dm.DB().run("UPDATE FORMLAR SET WSTATE = ?, WIDTH = ?, HEIGHT = ? WHERE FORMADI = ?",
                       {state, newWidth, newHeight, formName});
}

bool FormConfig::saveRequired(TFSDM& dm, const QStringList& columns) {
    QString list;
    // Every column gets a trailing comma, in the "ADI,SOYADI," form; no columns stores empty text.
    for (const QString& column : columns)
        list += column + ",";
    if (!dm.DB().run("UPDATE FORMLAR SET ZORUNLUALAN = ? WHERE FORMADI = ?", {list, formName}))
        return false;
    // The in-memory list changes only after the update has succeeded.
    requiredColumns = list;
    return true;
}

bool FormConfig::remove(TFSDM& dm, const QString& formName) {
    const QString name = formName.toUpper();
    // Details are deleted first. Both deletes always run, and true is returned only when both
    // succeed.
    const bool details = dm.DB().run("DELETE FROM FORMDETAY WHERE FORMADI = ?", {name});
    return dm.DB().run("DELETE FROM FORMLAR WHERE FORMADI = ?", {name}) && details;
}

} // namespace mirava
