#include "data/catalogue/SetupCatalogTables.h"

namespace mirava {

// Texts whose size is not stated are 50 characters.
// The setup catalog has no counter procedure, so keys that the program does not supply itself are
// identities.

const TableDef& SetupCatalogTables::SIRKETLER() {
    static const TableDef table{"SIRKETLER",
                                {Ident("SIRKETID"), Txt("SIRKETADI", 50), Txt("SIRKETCS", 500),
                                 Txt("ETSVERSION", 50), Txt("MODUL", 50)}};
    return table;
}

// Owned by the separate ad-hoc reporting tool; this program only needs the table to exist.
const TableDef& SetupCatalogTables::RT_REPORTS() {
    static const TableDef table{"RT_REPORTS", {Ident("RT_REPORTSID")}};
    return table;
}

const CatalogueGroup& SetupCatalogTables::group() {
    static const CatalogueGroup group{
        "Kurulum",
        1,
        {
            SIRKETLER(),
            TableDef{"OPTIONS",
                     {Ident("ID"), Txt("NAME", 200), Txt("VALUE", 50), Txt("SECTION", 200), Dt("CREATED"),
                      Dt("MODIFIED"), Bit("ACTIVE"), Bit("DELETED")}},
            TableDef{"LANGCODE", {Txt("LANGCODE", 3), Txt("LANGNAME", 20)}},
            TableDef{"LANGDICT",
                     {Ident("ID"), Txt("APPNAME", 20), Small("TYPE"), Txt("TR", 300), Txt("EN", 500),
                      Txt("DE", 500), Txt("NL", 500), Txt("FR", 500), Txt("RU", 500), Txt("IT", 500),
                      Txt("AR", 500), Txt("NOTE", 50)}},
            TableDef{"LANGCAPT",
                     {Ident("LANGID"), Txt("FORMNAME", 255), Txt("COMPNAME", 50), Txt("CAPTION", 255),
                      Txt("LANG1", 50), Txt("LANG2", 50), Txt("LANG3", 50), Txt("LANG4", 50),
                      Txt("LANG5", 50)}},
            TableDef{"LANGSENT",
                     {Ident("LANGSENTID"), Txt("LANGSENT", 1000), Txt("FORMNAME", 50), Txt("COMPNAME", 50)}},
            // One row per sentence and language, hence a key of its own.
            TableDef{"LANGSENTD",
                     {Ident("LANGSENTDID"), Int("LANGSENTID"), Txt("LANGCODE", 3), Txt("TRANSLATION", 1000),
                      Bit("TRANSLATED")}},
            // Keyed by the transaction's GUID; the statements and the error report have no length bound.
            TableDef{"TRANSACTION_LOG",
                     {Guid("UUID"), Txt("PROGRAM", 50), Txt("KULLANICI", 50), Txt("BILGISAYAR", 50),
                      Dt("BITIS"), Txt("SONUC", 50), Memo("SONUC_LOG")}},
            TableDef{"TRANSACTION_SQLS", {Ident("TRANSACTION_SQLSID"), Guid("UUID"), Memo("SQL")}},
            RT_REPORTS(),
            TableDef{"RT_USERRIGHTS", {Ident("RT_USERRIGHTSID")}},
        }};
    return group;
}

} // namespace mirava
