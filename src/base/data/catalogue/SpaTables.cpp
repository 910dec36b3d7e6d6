#include "data/catalogue/SpaTables.h"

namespace mirava {

// Texts whose size is not stated are 50 characters.
// Tables kept only for the family's other programs, which nothing here reads or writes, declare just
// their keys.

namespace {

// Link tables say which resource suits which; UYGUN false marks an explicit misfit.
TableDef link(const QString& table, const QString& first, const QString& second) {
    return {table, {Ident("RECID"), Int(first), Int(second), Bit("UYGUN")}};
}

// A closure runs from BTARIH at BSAAT to STARIH at SSAAT.
TableDef closure(const QString& table, const QString& key, const QString& resource) {
    return {table,
            {Int(key), Int(resource), Dt("BTARIH"), Dt("STARIH"), Dt("BSAAT"), Dt("SSAAT"),
             Txt("ACIKLAMA", 100)}};
}

} // namespace

const CatalogueGroup& SpaTables::group() {
    static const CatalogueGroup group{
        "SPA",
        3,
        {
            TableDef{"KRAKTIVITE", {Int("KRAKTIVITEID")}},
            TableDef{"KRALET",
                     {Int("ALETID"), Txt("ALETADI", 50), Dt("ASAAT"), Dt("KSAAT"), Int("TGUNU"), Flt("FIYAT"),
                      Dt("GMSURE"), Dt("KMSURE"), Bit("AKTIF"), Int("GMEKANID")}},
            link("KRALETGOREVLI", "ALETID", "GOREVLIID"),
            closure("KRALETOFF", "ALETOFFID", "ALETID"),
            TableDef{"KRGMEKAN", {Int("GMEKANID"), Txt("GMEKAN", 50), Bit("AKTIF"), Txt("OTELDEPTKODU", 5)}},
            TableDef{"KRGOREVLI",
                     {Int("GOREVLIID"), Txt("GOREVLIADI", 50), Txt("MESLEK", 50), Txt("TEL", 20),
                      Int("TGUNU"), Bit("AKTIF"), Int("ONCELIK"), Int("GMEKANID"), Dt("ASAAT"), Dt("KSAAT"),
                      Int("SIRANO"), Flt("PRIMORAN")}},
            closure("KRGRVLOFF", "GOREVLIOFFID", "GOREVLIID"),
            // Day numbers follow Sunday = 1; 0 is "no closed day". Spa resource texts without a stated size
            // are 20 characters.
            TableDef{"KRGUN", {Int("GUNID"), Txt("GUN", 20)}},
            TableDef{"KRHIZMET", {Int("HIZMETID"),   Txt("HIZMETADI", 50),
                                  Dt("ASAAT"),       Dt("KSAAT"),
                                  Int("TGUNU"),      Flt("FIYAT"),
                                  Int("SURE"),       Bit("AKTIF"),
                                  Txt("HGRUBU", 50), Txt("DOVIZ", 5),
                                  Flt("MALIYET"),    Flt("PRIMORAN"),
                                  Txt("GGKODU", 15), Txt("HKODU", 15),
                                  Flt("PRIMMIKTAR"), Small("FAVORI"),
                                  Int("PAKETMI"),    Txt("PAKETICERIK", 250),
                                  Small("ADET"),     Int("POSSTOKID"),
                                  Int("GRUPID"),     NotNullDefault(Small("TIPI"), "0")}},
            link("KRHIZMETALET", "HIZMETID", "ALETID"),
            link("KRHIZMETGOREVLI", "HIZMETID", "GOREVLIID"),
            closure("KRHIZMETOFF", "HIZMETOFFID", "HIZMETID"),
            TableDef{"KRMEKAN",
                     {Int("MEKANID"), Int("GMEKANID"), Txt("MEKANADI", 50), Dt("ASAAT"), Dt("KSAAT"),
                      Int("TGUNU"), Bit("AKTIF"), Int("KAPASITE")}},
            link("KRMEKANALET", "MEKANID", "ALETID"),
            link("KRMEKANGOREVLI", "MEKANID", "GOREVLIID"),
            link("KRMEKANHIZMET", "MEKANID", "HIZMETID"),
            closure("KRMEKANOFF", "MEKANOFFID", "MEKANID"),
            TableDef{"KRSATAN",
                     {Int("SATANID"), Txt("SATANADI", 50), Txt("MESLEK", 50), Txt("TEL", 20), Int("TGUNU"),
                      Bit("AKTIF")}},
            // Maintenance adds the computed INDTUTAR (the share left after the discount); it is not an
            // ordinary column.
            TableDef{"AJANDA",
                     {Int("ID"),
                      Int("PARENTID"),
                      Int("TYPE"),
                      Dt("START"),
                      Dt("FINISH"),
                      Int("OPTIONS"),
                      Txt("CAPTION", 250),
                      Int("RECINDEX"),
                      Txt("RECINFO", 255),
                      Int("RESID"),
                      Bit("REMINDER"),
                      Txt("LOCATION", 50),
                      Txt("MESSAGE", 255),
                      Int("STATE"),
                      Int("LABELCOLOR"),
                      Txt("USERCODE", 15),
                      Int("MEKANID"),
                      Int("GOREVLIID"),
                      Int("HIZMETID"),
                      Int("ALETID"),
                      Int("UYEID"),
                      Txt("IRTTEL", 30),
                      Txt("ADSOYAD", 65),
                      Txt("ADSOYAD2", 65),
                      Txt("ADSOYAD3", 65),
                      Txt("ADSOYAD4", 65),
                      Flt("UCRET"),
                      Int("DURUM"),
                      Flt("ODEME"),
                      Int("SATANID"),
                      Txt("EVRAKNO", 50),
                      Int("KNO"),
                      Txt("ODEMES", 30),
                      Int("FOLYOCOUNTER"),
                      Flt("PRIM"),
                      Txt("FATNO", 20),
                      Txt("FATADRES", 200),
                      Txt("FATACIKLAMA", 200),
                      Int("ODENMEZ"),
                      Int("OPS"),
                      Txt("DOVIZKODU", 5),
                      Flt("DOVIZTUTAR"),
                      Txt("IPTALACIKLAMA", 50),
                      Int("BONUSID"),
                      Dt("ISLEMTARIH"),
                      Dt("ISLEMSAAT"),
                      Int("GOREVLIID2"),
                      Txt("MKODU", 50),
                      Int("REZID"),
                      Int("MID"),
                      Flt("INDORAN"),
                      Dt("ADSTARIH"),
                      Dt("ADISYONTARIHI"),
                      Txt("INDIRIMNOTU", 250),
                      Dt("TARIH"),
                      Guid("PAKETGRUP"),
                      Int("PAKETID"),
                      Memo("RESOURCESID")},
                     // Who is busy when: the overlap tests of every booking read a resource's rows by start.
                     // The planner reads the shown days by start alone.
                     {{"START"},
                      {"GOREVLIID", "START"},
                      {"GOREVLIID2", "START"},
                      {"MEKANID", "START"},
                      {"ALETID", "START"},
                      // A member's rows, and how many of them came before one (the agenda's badge).
                      {"UYEID", "ID"}}},
            TableDef{"AJANDA_LOG",
                     {Ident("ID"), Int("AJANDAID"), Dt("TARIHSAAT"), Int("USERID"), Txt("NEDEN", 250),
                      Int("TUR")}},
            TableDef{"KRSTOKHAREKET", {Int("ID"), Int("STOKISLID"), Int("STOKID"), Flt("MIKTAR")}},
            TableDef{"KRSTOKISLEM",
                     {Int("ID"), Int("TIP"), Dt("TARIH"), Txt("BELGENO", 50), Txt("ACIKLAMA", 150)}},
            TableDef{"KRHIZMETGRUP", {Int("GRUPID"), Txt("GRUPADI", 50), Txt("MUH_HESAPKODU", 50)}},
        }};
    return group;
}

} // namespace mirava
