/*
 * Declares the "Uyelikler" group at version 2 with six tables, built once on the first call. Each
 * TableDef gives a table name and its columns, and KRUYEUYELIK adds a third list with one inner
 * list of column names per lookup, as its comment describes.
 */
#include "data/catalogue/ContractTables.h"

namespace mirava {

// Texts whose size is not stated are 50 characters.

const CatalogueGroup& ContractTables::group() {
    // A function-local static, so every call returns the same object. Its marker reads "Tablo
    // Katalogu Uyelikler 2 Uygulandi", so a change to these tables needs the version raised before
    // start-up applies them again.
    static const CatalogueGroup group{
        "Uyelikler",
        2,
        {
            // Type 0 is the reserved "SPA" type of spa customers, inserted with an explicit identity.
            TableDef{"UYELIKTIP",
                     {Ident("UTIPID"), Txt("UYELIKTIPI", 50), Txt("ACIKLAMA", 100), Int("SURESI"),
                      Int("SURETURU"), Int("BEDELI"), Int("GIRISSAYISI"), Int("TAKSITSAYISI"),
                      Txt("DOVIZ", 5), Bit("DOUBLE")}},
            TableDef{"KRUYEUYELIK",
                     {Int("UUYELIKID"),     Int("UYEID"),
                      Int("UTIPID"),        Txt("SOZLESMENO", 50),
                      Dt("SOZLESMETARIHI"), Dt("BTARIH"),
                      Dt("STARIH"),         Dt("FIILI_BTARIH"),
                      Flt("IND"),           Int("UYEINDID"),
                      Int("TAKSIT"),        Int("UYETAKSITID"),
                      Flt("TUTAR"),         Txt("DOVIZ", 5),
                      Flt("KUR"),           Int("DOUBLE_UYEID"),
                      Int("FATURA_UYEID"),  Int("REFERANS_UYEID"),
                      Bit("AKTIF"),         Txt("SATISPERSONEL", 50),
                      Int("GIRISSAYISI"),   Int("ODEME_GUNU"),
                      Txt("ACIKLAMA", 150), Txt("GIRISCIKISACK", 100)},
                     // The entry desk finds a member's contracts as holder and as second member.
                     {{"UYEID"}, {"DOUBLE_UYEID"}}},
            TableDef{"KRUYEINDIRIM", {Ident("ID"), Txt("ACIKLAMA", 100), Flt("INDORAN"), Int("YETKISEVIYE")}},
            TableDef{"UYETAKSIT", {Int("TAKSITID"), Txt("ACIKLAMA", 50), Int("TAKSITSAYI")}},
            TableDef{
                "KRUYELIK_DONDURMA",
                {Ident("ID"), Int("UYELIKID"), Dt("BASLAMA"), Dt("BITIS"), Dt("TARIH"), Int("KAYDEDEN")}},
            TableDef{"KRUTIP_FIYAT",
                     {Int("FIYATID"), Int("UTIPID"), Dt("BASLAMA_TARIHI"), Dt("BITIS_TARIHI"), Flt("TUTAR"),
                      Txt("DOVIZ", 5)}},
        }};
    // Callers get a reference to the static and may keep it for the program's life.
    return group;
}

} // namespace mirava
