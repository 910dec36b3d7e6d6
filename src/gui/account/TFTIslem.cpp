/*
 * Lists the extra rows of UYEISLEM, those with ISLEMTIPI 0, ordered by date and then id, and edits
 * them on a card. The statement's column list is built from kExtraColumns, with a subquery for the
 * member's name and an expression for what is left, so the grid and the statement stay in the same
 * order. AfterInsert gives new rows today's date and ISLEMTIPI 0. The card binds the date,
 * document number, description, operation, income, collection and the realised flag.
 */
#include "account/TFTIslem.h"

#include "screens/CardEditors.h"
#include "screens/FieldBinder.h"
#include "screens/TDBGrid.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QStringList>

namespace mirava {

namespace {
// These are the grid columns and their captions. extraListColumns walks this same array, so a
// field added here is also selected by the statement.
const std::pair<const char*, const char*> kExtraColumns[] = {{"UYEISLEMID", "ID"},
                                                             {"TARIH", "Tarih"},
                                                             {"UYEID", "Üye No"},
                                                             {"UYEADI", "Üye Adı"},
                                                             {"EVRAKNO", "Evrak No"},
                                                             {"ISLEM", "İşlem"},
                                                             {"ISLEMADI", "İşlem Adı"},
                                                             {"GELIR", "Gelir"},
                                                             {"TAHSILAT", "Tahsilat"},
                                                             {"KALAN", "Kalan"},
                                                             {"ACIKLAMA", "Açıklama"},
                                                             {"GERCEK", "Gerçekleşti"},
                                                             {"YETKILI", "Yetkili"},
                                                             {"BONUS", "Bonus"},
                                                             {"ISLEMTIPI", "İşlem Tipi"},
                                                             {"OK", "OK"},
                                                             {"FATURALANAN", "Faturalanan"},
                                                             {"FATNO", "Fatura No"},
                                                             {"DOVIZ", "Döviz"},
                                                             {"KUR", "Kur"},
                                                             {"SABITKUR", "S.Kur"},
                                                             {"MANUELKUR", "Manuel Kur"},
                                                             {"YAZDIRMA_TARIHI", "Yaz.Tarihi"},
                                                             {"UYELIKID", "Sözleşme"},
                                                             {"FATURA_UNVANI", "Fatura Ünvanı"},
                                                             {"TAHSILAT_TARIHI", "Tahsilat Tarihi"}};
// The columns in the order of the list, the member's name and what is left computed in the statement.
QString extraListColumns() {
    QStringList columns;
    for (const auto& [field, caption] : kExtraColumns) {
        const QString name = QString::fromLatin1(field);
        // Two fields are not plain columns of UYEISLEM. UYEADI comes from UYEKART through the
        // row's UYEID, as first name, a space and surname, with missing parts as empty text. KALAN
        // is computed. Every other field is selected under its own name.
        if (name == QLatin1String("UYEADI"))
            columns.append(
                "(SELECT COALESCE(K.ADI, '') || ' ' || COALESCE(K.SOYADI, '') FROM UYEKART K WHERE "
                "K.UYEID = UYEISLEM.UYEID) AS UYEADI");
        else if (name == QLatin1String("KALAN"))
            columns.append("COALESCE(GELIR, 0) - COALESCE(TAHSILAT, 0) AS KALAN");
        else
            columns.append(name);
    }
    // The parts are joined with commas in array order. For a row with GELIR 500 and TAHSILAT null,
    // the KALAN expression yields 500 - 0 = 500.
    return columns.join(", ");
}
} // namespace

TFTIslem::TFTIslem(TFSDM& dm) : TFStdDev(dm, "FTIslem", "Toplu İşlem Listesi") {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("UYEISLEM");
    list.eFilter = QStringLiteral("ISLEMTIPI = 0");
    list.eColumns = extraListColumns();
    // Ordering by UYEISLEMID after TARIH gives rows of the same day a fixed order, in id order.
    list.eOrder = QStringLiteral("TARIH, UYEISLEMID");
    // A row added here is an extra one, or it would leave the list it was added to.
    list.AfterInsert = [](TDDSet& row) {
        // startOfDay stores today at midnight local time, so the time part of TARIH is zero.
        row.setValue("TARIH", QDate::currentDate().startOfDay());
        row.setValue("ISLEMTIPI", 0);
    };
    // Every column of the row, with the member's name and what is left beside the amounts.
    DBG()->showColumns(kExtraColumns);
    DBG()->setLookup("UYEADI", {"UYEID", "QUYEADSOYAD", "UYEID", "UYEADSOYAD"});
    // KALAN exists only as an expression in the statement, not in UYEISLEM, so it is marked as not
    // being a data column.
    DBG()->setDataColumn("KALAN", false);
    for (const char* money : {"GELIR", "TAHSILAT", "KALAN", "BONUS", "FATURALANAN"})
        DBG()->setDisplayFormat(money, QStringLiteral("#,##0.00"));

    auto* form = new QFormLayout(cardArea());
    QDateEdit* date = CardEditors::date(cardArea());
    date->setObjectName("edTARIH");
    date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow("Tarih", date);
    binder().bind(date, "TARIH", "Tarih");
    // Each text editor has a field, a caption and a maximum length. Every editor is named ed plus
    // its field and bound under its caption.
    const std::tuple<const char*, const char*, int> texts[] = {
        {"EVRAKNO", "Evrak No", 15}, {"ACIKLAMA", "Açıklama", 100}, {"ISLEM", "İşlem", 15}};
    for (const auto& [field, caption, width] : texts) {
        auto* edit = new QLineEdit(cardArea());
        edit->setObjectName(QStringLiteral("ed") + field);
        edit->setMaxLength(width);
        form->addRow(QString::fromUtf8(caption), edit);
        binder().bind(edit, field, QString::fromUtf8(caption));
    }
    for (const auto& [field, caption] : {std::pair{"GELIR", "Gelir"}, std::pair{"TAHSILAT", "Tahsilat"}}) {
        // Income and collection use the shared amount editor with -1e9 as its second argument,
        // where the price editor of İşlem Tanımları passes 0.
        QDoubleSpinBox* amount = CardEditors::amount(cardArea(), -1e9, 2);
        amount->setObjectName(QStringLiteral("ed") + field);
        amount->setMinimumWidth(140);
        amount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        form->addRow(QString::fromUtf8(caption), amount);
        binder().bind(amount, field, QString::fromUtf8(caption));
    }
    auto* realised = new QCheckBox("Gerçekleşti", cardArea());
    realised->setObjectName("edGERCEK");
    // The check box carries its own caption, so its form row has an empty label.
    form->addRow(QString(), realised);
    binder().bind(realised, "GERCEK", "Gerçekleşti");
    resize(1200, 640);
}

// Takes the standard defaults and adds TARIH as the date column and period code 1; everything else
// is inherited.
FormDefaults TFTIslem::defaults() const {
    FormDefaults d = TFStdDev::defaults();
    d.dateColumn = QStringLiteral("TARIH");
    d.periodCode = 1;
    return d;
}

} // namespace mirava
