/*
 * Declares the messaging group, whose single table REHBER is an address book keyed by the identity
 * COUNTER, with personal, work and home contact columns.
 */
#include "data/catalogue/MessagingTables.h"

namespace mirava {

const CatalogueGroup& MessagingTables::group() {
    // Built once on the first call. Every text column states its own size, from one character up
    // to 2000 for NOTLAR.
    static const CatalogueGroup group{
        "Mesajlasma",
        1,
        {
            TableDef{"REHBER",
                     {Ident("COUNTER"),    Txt("ADISOYADI", 50), Txt("DYERI", 15),    Txt("BABAADI", 15),
                      Dt("DTARIHI"),       Txt("CINSIYETI", 1),  Txt("YAZISMA", 2),   Txt("NOT", 1500),
                      Txt("FIRMA", 100),   Txt("ISADRES", 55),   Txt("ISADRES2", 40), Txt("ISADRES3", 20),
                      Txt("ISPKODU", 7),   Txt("VD", 25),        Txt("VDNO", 15),     Txt("EMAIL", 50),
                      Txt("ISTEL", 20),    Txt("ISTEL2", 14),    Txt("ISTEL3", 14),   Txt("ISFAXNO", 14),
                      Txt("CEPTEL", 14),   Txt("EVADRES", 40),   Txt("EVADRES2", 40), Txt("EVADRES3", 20),
                      Txt("EVPKODU", 7),   Txt("EVTEL", 14),     Txt("EVFAX", 14),    Txt("GRUBU", 10),
                      Txt("GOREVI", 15),   Txt("ARACTEL", 14),   Txt("NOTLAR", 2000), Txt("WEB", 100),
                      Txt("OZELKOD1", 15), Txt("OZELKOD2", 15)}},
        }};
    // The returned reference stays valid for the rest of the program, because the group is static.
    return group;
}

} // namespace mirava
