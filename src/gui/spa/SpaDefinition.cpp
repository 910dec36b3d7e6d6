/*
 * Describes every spa catalogue screen as plain data. Three helpers each fill a SpaDefinition: one
 * for the service and stock screens sharing one table, one for simple one-table screens, and one
 * for closure screens that record date and time spans when a resource is unavailable. all() builds
 * the whole list once, as a function-local static, and hands it out by reference.
 * SpaDefinitionScreen::registerScreens then turns each entry into an openable screen. In every
 * entry, formName is className without its first character.
 */
#include "spa/SpaDefinition.h"

namespace mirava {

namespace {

using K = SpaField::Kind;

// Every closure screen has the same shape: a resource choice followed by start date and time, end
// date and time, and a note of up to 100 characters. The list is ordered newest start first.
SpaDefinition closureScreen(const char* className, const char* caption, const char* table, const char* key,
                            const char* resource, const char* resourceCaption, const char* resourceTable,
                            const char* resourceName) {
    SpaDefinition d;
    d.className = QString::fromLatin1(className);
    // mid(1) drops the leading character, so "TFMekanOff" gives the form name "FMekanOff".
    d.formName = d.className.mid(1);
    // Captions are decoded as UTF-8 because they carry Turkish letters. Table and column names are
    // read as Latin-1.
    d.caption = QString::fromUtf8(caption);
    d.table = QString::fromLatin1(table);
    d.key = QString::fromLatin1(key);
    d.order = QStringLiteral("BTARIH DESC");
    // The resource field's column has the same name as the resource table's id column (for example
    // MEKANID in both KRMEKANOFF and KRMEKAN). This lets the list subquery and the card choice use
    // a single name for both.
    d.fields = {{QString::fromLatin1(resource), QString::fromUtf8(resourceCaption), K::Resource},
                {"BTARIH", "Başlama Tarihi", K::Date},
                {"BSAAT", "Başlama Saati", K::Time},
                {"STARIH", "Bitiş Tarihi", K::Date},
                {"SSAAT", "Bitiş Saati", K::Time},
                {"ACIKLAMA", "Açıklama", K::Text, 100}};
    // These three values feed the Resource field's name column in the list and its choice editor
    // in the card.
    d.resourceTable = QString::fromLatin1(resourceTable);
    d.resourceId = QString::fromLatin1(resource);
    d.resourceName = QString::fromLatin1(resourceName);
    return d;
}

// Services and stock items share the KRHIZMET table. The stock flag picks the class name, the
// caption, the TIPI filter, the extra fields and the default values.
SpaDefinition serviceScreen(bool stock) {
    SpaDefinition d;
    d.className = stock ? QStringLiteral("TFStokTanim") : QStringLiteral("TFHizmetTanim");
    d.formName = d.className.mid(1);
    d.caption = stock ? QStringLiteral("Stok Tanımları") : QStringLiteral("Hizmet Tanımları");
    d.table = QStringLiteral("KRHIZMET");
    d.key = QStringLiteral("HIZMETID");
    // The filter and the TIPI default set below agree, so a newly inserted row matches the filter
    // of the screen that created it. For example, a stock row gets TIPI 1 and the stock screen
    // shows only TIPI = 1.
    d.filter = stock ? QStringLiteral("TIPI = 1") : QStringLiteral("TIPI = 0");
    d.order = QStringLiteral("HIZMETADI");
    d.fields = {{"HKODU", "Kodu", K::Text, 15},       {"HIZMETADI", "Hizmet Adı", K::Text, 50},
                {"GRUPID", "Hizmet Grubu", K::Group}, {"HGRUBU", "Liste Grubu", K::Text, 50},
                {"FIYAT", "Fiyat", K::Amount},        {"DOVIZ", "Döviz", K::Currency},
                {"MALIYET", "Maliyet", K::Amount},    {"ADET", "Adet", K::Number}};
    // Only services get duration, opening hours, closed day, commission, income group, favourite
    // and package fields. Stock screens skip all of them.
    if (!stock)
        d.fields += QVector<SpaField>{{"SURE", "Süre", K::Number},
                                      {"ASAAT", "Başla", K::Time},
                                      {"KSAAT", "Bitiş", K::Time},
                                      {"TGUNU", "Tatil Günü", K::Day},
                                      {"PRIMORAN", "Prim%", K::Amount},
                                      {"PRIMMIKTAR", "Sabit Tutar", K::Amount},
                                      {"GGKODU", "Gelir Grubu", K::Text, 15},
                                      {"FAVORI", "Favori", K::Flag},
                                      {"PAKETMI", "Bu İşlem Bir Pakettir", K::Flag},
                                      {"PAKETICERIK", "Paket İçeriği", K::Text, 250}};
    // AKTIF is appended after the optional service fields, so it is the last editor on both kinds
    // of card.
    d.fields += QVector<SpaField>{{"AKTIF", "Aktif", K::Flag}};
    d.defaults = {{"TIPI", stock ? "1" : "0"}, {"AKTIF", "1"}};
    // Only services default ADET to 1. Stock rows have no ADET default.
    if (!stock)
        d.defaults.append(std::pair<QString, QString>("ADET", "1"));
    // The package content button is offered only where the package fields exist, that is, on the
    // service screen.
    d.packagePicker = !stock;
    // Both kinds get the point-of-sale stock box. Only the stock screen hides it, rather than
    // merely disabling it, when the lookup is not enabled.
    d.posStock = true;
    d.posStockHidden = stock;
    return d;
}

// Copies the strings as given and moves the fields and defaults in. `order` goes into the list's
// ordering unchanged, so it may name several columns, as "SIRANO, GOREVLIADI" does.
SpaDefinition plainScreen(const char* className, const char* caption, const char* table, const char* key,
                          const char* order, QVector<SpaField> fields,
                          QVector<std::pair<QString, QString>> defaults = {}) {
    SpaDefinition d;
    d.className = QString::fromLatin1(className);
    d.formName = d.className.mid(1);
    d.caption = QString::fromUtf8(caption);
    d.table = QString::fromLatin1(table);
    d.key = QString::fromLatin1(key);
    // Key columns appear on the card only where the fields list names them, as GRUPID and GMEKANID
    // do. The other plain screens keep their key out of the card.
    d.order = QString::fromLatin1(order);
    d.fields = std::move(fields);
    d.defaults = std::move(defaults);
    return d;
}

} // namespace

// The list is built on the first call and kept for the life of the program. Its order is the order
// in which registerScreens registers the screens.
const QVector<SpaDefinition>& SpaDefinition::all() {
    // Time defaults such as "07:00:00" are written in HH:mm:ss because
    // SpaDefinitionScreen::defaultValue parses them in exactly that form.
    static const QVector<SpaDefinition> list{
        serviceScreen(false),
        serviceScreen(true),
        plainScreen("TFHizmetGrup", "Hizmet Grupları", "KRHIZMETGRUP", "GRUPID", "GRUPADI",
                    {{"GRUPID", "KNo", K::Number},
                     {"GRUPADI", "Grup Adı", K::Text, 50},
                     {"MUH_HESAPKODU", "Hesap Kodu", K::Text, 50}}),
        plainScreen("TFGorevliTanim", "Görevli Tanımları", "KRGOREVLI", "GOREVLIID", "SIRANO, GOREVLIADI",
                    {{"GOREVLIADI", "Görevli Adı", K::Text, 50},
                     {"MESLEK", "Meslek", K::Text, 50},
                     {"TEL", "Tel", K::Text, 20},
                     {"GMEKANID", "İşletme Adı", K::Place},
                     {"ASAAT", "Başlama Saati", K::Time},
                     {"KSAAT", "Bitiş Saati", K::Time},
                     {"TGUNU", "İzin Günü", K::Day},
                     {"ONCELIK", "Öncelik", K::Number},
                     {"SIRANO", "Sıra No", K::Number},
                     {"PRIMORAN", "Prim %", K::Amount},
                     {"AKTIF", "Aktif", K::Flag}},
                    {{"ASAAT", "07:00:00"}, {"KSAAT", "23:00:00"}, {"AKTIF", "1"}}),
        plainScreen("TFGMekanTanim", "Genel Mekan Tanımları", "KRGMEKAN", "GMEKANID", "GMEKAN",
                    {{"GMEKANID", "Mekan Id", K::Number},
                     {"GMEKAN", "Mekan Adı", K::Text, 50},
                     {"OTELDEPTKODU", "Otel Departman Kodu", K::Text, 5},
                     {"AKTIF", "Durumu", K::Flag}}),
        plainScreen("TFMekanTanim", "Mekan Tanımları", "KRMEKAN", "MEKANID", "MEKANADI",
                    {{"MEKANADI", "Mekan Adı", K::Text, 50},
                     {"GMEKANID", "Genel Mekan", K::Place},
                     {"ASAAT", "Açılış", K::Time},
                     {"KSAAT", "Kapanış", K::Time},
                     {"TGUNU", "Kapalı Gün", K::Day},
                     {"KAPASITE", "Kapasite", K::Number},
                     {"AKTIF", "Aktif", K::Flag}},
                    {{"KAPASITE", "1"}, {"AKTIF", "1"}}),
        plainScreen("TFAletTanim", "Alet Tanımları", "KRALET", "ALETID", "ALETADI",
                    {{"ALETADI", "Alet Adı", K::Text, 50},
                     {"GMEKANID", "Genel Mekan", K::Place},
                     {"ASAAT", "Açılış", K::Time},
                     {"KSAAT", "Kapanış", K::Time},
                     {"TGUNU", "Kapalı Gün", K::Day},
                     {"FIYAT", "Fiyat", K::Amount},
                     {"GMSURE", "GM Süre", K::Time},
                     {"KMSURE", "KM Süre", K::Time},
                     {"AKTIF", "Aktif", K::Flag}}),
        plainScreen("TFSatanTanim", "Satış Temsilcisi", "KRSATAN", "SATANID", "SATANADI",
                    {{"SATANADI", "Satici Adı", K::Text, 50},
                     {"MESLEK", "Meslek", K::Text, 50},
                     {"TEL", "Tel", K::Text, 20},
                     {"TGUNU", "Tatil Günü", K::Day},
                     {"AKTIF", "Aktif", K::Flag}}),
        closureScreen("TFHizmetOff", "Hizmetlerin Verilmediği Tarihler", "KRHIZMETOFF", "HIZMETOFFID",
                      "HIZMETID", "Hizmet", "KRHIZMET", "HIZMETADI"),
        closureScreen("TFGorevliOff", "Görevlilerin İzinli Olduğu Tarihler", "KRGRVLOFF", "GOREVLIOFFID",
                      "GOREVLIID", "Görevli", "KRGOREVLI", "GOREVLIADI"),
        closureScreen("TFMekanOff", "Mekanların Kapalı Olduğu Tarihler", "KRMEKANOFF", "MEKANOFFID",
                      "MEKANID", "Mekan", "KRMEKAN", "MEKANADI"),
        closureScreen("TFAletOff", "Aletlerin Kullanılmadığı Tarihler", "KRALETOFF", "ALETOFFID", "ALETID",
                      "Alet", "KRALET", "ALETADI"),
    };
    // Callers get a reference into the static list. registerScreens copies each entry into its
    // factory.
    return list;
}

} // namespace mirava
