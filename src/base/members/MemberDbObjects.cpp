/*
 * Installs the member look-up view QUYEADSOYAD and two triggers on UYEKREDIKARTI: one refuses a
 * row inserted without an ID, the other refuses a changed ID. Each trigger is given twice, as a
 * plpgsql function plus trigger for the shared server and as a RAISE(ABORT) trigger for the
 * embedded engine.
 */
#include "members/MemberDbObjects.h"

#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"

namespace mirava {

namespace {
// The embedded engine numbers a row whose integer key was left out before a trigger sees it, and
// shows such a key as -1 there; numbers handed out by the counters start at 1.
const QString kNoId = QStringLiteral("Kart kaydı numarasız eklenemez");
const QString kIdChanged = QStringLiteral("Kart kaydının numarası değiştirilemez");

// Both server triggers call the one function FN_UYEKREDIKARTI_ID, and CREATE OR REPLACE lets the
// second install redefine it. The TG_OP test keeps the changed-ID check to updates.
QStringList pgGuard(const QString& trigger, const QString& when) {
    return {"CREATE OR REPLACE FUNCTION FN_UYEKREDIKARTI_ID() RETURNS trigger AS $$ BEGIN "
            "IF NEW.ID IS NULL THEN RAISE EXCEPTION '" +
                kNoId +
                "'; END IF; "
                "IF TG_OP = 'UPDATE' AND NEW.ID IS DISTINCT FROM OLD.ID THEN RAISE EXCEPTION '" +
                kIdChanged + "'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql",
            "CREATE TRIGGER " + trigger + " BEFORE " + when +
                " ON UYEKREDIKARTI FOR EACH ROW EXECUTE FUNCTION "
                "FN_UYEKREDIKARTI_ID()"};
}
} // namespace

void MemberDbObjects::install(DbObjectInstaller& installer) {
    // Without an identity number the member number stands in: ADI "Ayşe", SOYADI null, TCKIMLIKNO
    // null, UYEID 12 gives "Ayşe  (12)".
    installer.createView(
        "1", "QUYEADSOYAD",
        "SELECT UYEID, ADI, SOYADI, TEL, COALESCE(ADI, '') || ' ' || COALESCE(SOYADI, '') || ' (' || "
        "COALESCE(TCKIMLIKNO, CAST(UYEID AS VARCHAR(20))) || ')' AS UYEADSOYAD FROM UYEKART");
    // The embedded form also tests -1, the value that engine shows for an omitted key.
    installer.createTrigger(
        "1", "TR_UYEKREDIKARTI_ID_EKLE", "UYEKREDIKARTI", pgGuard("TR_UYEKREDIKARTI_ID_EKLE", "INSERT"),
        "CREATE TRIGGER TR_UYEKREDIKARTI_ID_EKLE BEFORE INSERT ON UYEKREDIKARTI WHEN NEW.ID IS NULL OR "
        "NEW.ID = -1 "
        "BEGIN SELECT RAISE(ABORT, '" +
            kNoId + "'); END");
    // IS NOT compares with nulls counted, as IS DISTINCT FROM does on the server, so a change to
    // or from null is refused too.
    installer.createTrigger(
        "1", "TR_UYEKREDIKARTI_ID_DEGIS", "UYEKREDIKARTI",
        pgGuard("TR_UYEKREDIKARTI_ID_DEGIS", "UPDATE OF ID"),
        "CREATE TRIGGER TR_UYEKREDIKARTI_ID_DEGIS BEFORE UPDATE OF ID ON UYEKREDIKARTI WHEN "
        "NEW.ID IS NOT OLD.ID BEGIN SELECT RAISE(ABORT, '" +
            kIdChanged + "'); END");
}

} // namespace mirava
