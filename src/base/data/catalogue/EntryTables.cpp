/*
 * Declares the "Giris" group at version 4 with seven tables, built once on the first call and
 * returned by reference. UYEISLEM and KRUYEISLEM each add one column list on UYEID. UYEGELIS adds
 * two, KRUYEGIRIS_IZIN one on UTIPIID, and the other tables none. CatalogueGroup::tablesOf()
 * appends these tables after any group listed before this one.
 */
#include "data/catalogue/EntryTables.h"

namespace mirava {

// Texts whose size is not stated are 50 characters.

const CatalogueGroup& EntryTables::group() {
    // A function-local static, initialised once. Its marker reads "Tablo Katalogu Giris 4
    // Uygulandi". Any change to a table or column here needs the version raised, or databases that
    // already carry this marker are not brought up to it at start-up.
    static const CatalogueGroup group{
        "Giris",
        4,
        {
            TableDef{"UYEISLEM",
                     {Ident("UYEISLEMID"),
                      Int("UYEID"),
                      Dt("TARIH"),
                      Txt("EVRAKNO", 15),
                      Txt("ACIKLAMA", 100),
                      Txt("ISLEM", 15),
                      Flt("GELIR"),
                      Flt("TAHSILAT"),
                      Bit("OK"),
                      Txt("YETKILI", 15),
                      Bit("GERCEK"),
                      Txt("ISLEMADI", 50),
                      Int("ISLEMTIPI"),
                      Flt("BONUS"),
                      Flt("FATURALANAN"),
                      Txt("FATNO", 20),
                      Flt("KUR"),
                      Bit("SABITKUR"),
                      Bit("MANUELKUR"),
                      Dt("YAZDIRMA_TARIHI"),
                      Int("UYELIKID"),
                      Txt("DOVIZ", 5),
                      Txt("FATURA_UNVANI", 150),
                      Dt("TAHSILAT_TARIHI")},
                     {{"UYEID"}}},
            // The screens link a visit to its contract through UUYELIKID; the table also carries UYELIKID.
            TableDef{"UYEGELIS",
                     {Ident("UYEGELISID"), Int("UYEID"),          Dt("TARIH"),          Dt("SAAT"),
                      Txt("TIP", 10),      Txt("MESAJ", 200),     Txt("ANAHTARNO", 15), Int("KNO"),
                      Int("MID"),          Dt("BASLAMA"),         Dt("BITIS"),          Txt("KARTNO", 50),
                      Txt("ODANO", 10),    Txt("ADISOYADI", 150), Dt("CIKISSAAT"),      Txt("TEL", 50),
                      Txt("CEP", 50),      Dt("DTARIHI"),         Dt("EVLILIKT"),       Txt("VIPSTATU", 50),
                      Flt("UYELIKBORCU"),  Flt("EXTRABORCU"),     Flt("TOPLAMBORCU"),   Int("UUYELIKID"),
                      Int("UYELIKID")},
                     // The desk finds a member's open entry and his entries of the month on a contract.
                     {{"UYEID", "TARIH"}, {"UUYELIKID", "UYEID", "TARIH"}}},
            TableDef{"UYEBONUS",
                     {Ident("UYEBONUSID"), Int("UYEID"), Dt("TARIH"), Int("ISLEMID"), Int("BONUS"),
                      Int("KULLANILAN"), Txt("ACIKLAMA", 100)}},
            TableDef{"KRUYEISLEM",
                     {Ident("KRISLEM_ID"), Small("TIPI"), Int("UYEID"), Dt("TARIH"), Txt("BELGENO", 20),
                      Txt("ACIKLAMA", 150), Flt("BORC"), Flt("ALACAK"), Txt("DOVIZ", 5), Txt("KULLANICI", 15),
                      Int("FOLYOCOUNTER"), Txt("DEPTKODU", 5), Int("TURU")},
                     {{"UYEID"}}},
            TableDef{"UYEMISAFIR",
                     {Ident("ID"), Int("UYEID"), Txt("ADISOYADI", 50), Txt("TEL", 50), Txt("EMAIL", 50),
                      Txt("GSM", 50), Txt("TCKIMLIKNO", 20), Txt("NOTLAR", 100), Dt("TARIH")}},
            // The catalogue keeps the transaction name at 15 characters although the screen edits 50.
            TableDef{"ISLEMTIP", {Ident("ID"), Txt("ISLEMADI", 15), Txt("TIPI", 15), Flt("FIYAT")}},
            TableDef{"KRUYEGIRIS_IZIN",
                     {Int("ID"), Dt("TARIH"), Int("UTIPIID"), Txt("GUNLER", 50), Txt("BSAAT", 10),
                      Txt("SSAAT", 10)},
                     {{"UTIPIID"}}},
        }};
    // The same object on every call; callers may keep the reference.
    return group;
}

} // namespace mirava
