#include "data/catalogue/StartupTables.h"

namespace mirava {

// Last access per user: written at login and when the login screen opens.
const TableDef& StartupTables::ERISIM() {
    static const TableDef table{
        "ERISIM",
        {Ident("ERISIMID"), Int("USERID"), Int("SUBEID"), Dt("TARIH"), Dt("SAAT"), Txt("STATU", 1)}};
    return table;
}

const TableDef& StartupTables::TDMENU() {
    static const TableDef table{"TDMENU",
                                {Ident("MENUID"), Txt("FORMADI", 50), Txt("CAPTION", 200), Int("USTMENU"),
                                 Txt("TUR", 15), Txt("KOMUT", 200)}};
    return table;
}

const TableDef& StartupTables::TDCONNSTR() {
    static const TableDef table{"TDCONNSTR",
                                {Ident("TDCONNSTRID"), Txt("DEFAULTSTR", 250), Txt("CONNSTR", 250),
                                 Txt("ADI", 50), Txt("DBNAME", 50)}};
    return table;
}

// General maintenance fills it once with the last day of every month.
const TableDef& StartupTables::UYE_AYSONU() {
    static const TableDef table{"UYE_AYSONU", {Ident("ID"), Dt("AYSONU")}};
    return table;
}

} // namespace mirava
