/*
 * Runs the spa command-line subcommands as separate program runs against a fixture database, then
 * checks each run's exit status, its stdout or stderr text, and the AJANDA rows it leaves behind.
 * SetUp seeds one member, three services, one staff member and one room. Each test then goes
 * through spa(), which adds the home folder and the "spa" command in front of its arguments. In
 * these tests, status 0 means done, 1 means refused with a "refused:" line, and 2 marks arguments
 * the command will not parse. The suite runs once per database engine through
 * MIRAVA_ON_BOTH_ENGINES.
 */
#include "datamodule/TFSDM.h"
#include "spa/AgendaUnscheduling.h"
#include "spa/BookingPlacer.h"
#include "support/ProgramRun.h"
#include "support/SpaFixture.h"
#include "users/UserAccounts.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class SpaCommandTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        // Stops seeding when the base fixture skipped this engine or already failed, so nothing is
        // written to a database that was never opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        addMember(7, "Ayşe", "Kaya", "5001");
        addService(1, "Masaj", 100, "TL", 50);
        addService(2, "Kese", 60);
        // Service 3 lists "1,2" as its content; selling it writes one agenda row per listed
        // service, which is why the package sale reports two ids.
        addService(3, "Paket", 120, "TL", 0, 1, "1,2");
        addStaff(1, "Zeynep");
        addRoom(1, "Oda 1", 1);
    }
    ProgramRun spa(const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "spa"} + args);
    }
    // Bookings use tomorrow's date so the tests do not depend on a fixed calendar day; the result
    // is the "yyyy-MM-dd HH:mm" form the book command is given.
    static QString tomorrowAt(const char* time) {
        return QDate::currentDate().addDays(1).toString("yyyy-MM-dd") + ' ' + QString::fromLatin1(time);
    }
};

TEST_P(SpaCommandTest, SellsAndBooksThroughTheAgendaRules) {
    // On an empty agenda this sale becomes row 1, and the package sale that follows writes rows 2
    // and 3.
    const ProgramRun first = spa({"sell", "7", "1"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "sold: 1\n");
    const ProgramRun package = spa({"sell", "7", "3"});
    ASSERT_EQ(package.status, 0) << package.err.toStdString();
    EXPECT_EQ(package.out, "sold: 2 3\n");

    const ProgramRun booked =
        spa({"book", "1", "--start", tomorrowAt("10:00"), "--staff", "1", "--room", "1"});
    ASSERT_EQ(booked.status, 0) << booked.err.toStdString();
    // The end 10:50 is the 10:00 start plus the 50 minutes given to service 1 in SetUp.
    EXPECT_EQ(booked.out, "booked: 1 " + tomorrowAt("10:00") + " - 10:50\n");
    // The same therapist ten minutes later is refused and nothing changes.
    const ProgramRun clash = spa({"book", "2", "--start", tomorrowAt("10:40"), "--staff", "1"});
    EXPECT_EQ(clash.status, 1);
    EXPECT_EQ(clash.err, "refused: " + BookingPlacer::staffBusyText("Zeynep") + "\n");
    // With no staff named, the room overlap gives a question text instead of the staff refusal,
    // and the status is still 1.
    const ProgramRun full = spa({"book", "2", "--start", tomorrowAt("10:40"), "--room", "1"});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains(QStringLiteral("Yinede devam edilsin mi?"))) << full.err.toStdString();
    // Row 2 must still have no FINISH after both refusals, which shows that a refused booking
    // writes nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE ID = 2 AND FINISH IS NULL"), 1);
    // --over-capacity answers the room question ahead of time, so the same booking goes through.
    const ProgramRun accepted =
        spa({"book", "2", "--start", tomorrowAt("10:40"), "--room", "1", "--over-capacity"});
    EXPECT_EQ(accepted.status, 0) << accepted.err.toStdString();
}

TEST_P(SpaCommandTest, RefusesWhatItCannotDo) {
    // A null err marks usage errors, whose message is not compared; only the status is checked for
    // them.
    struct {
        QStringList args;
        int status;
        const char* err;
    } const cases[] = {
        {{"sell", "8", "1"}, 1, "refused: no member has the id 8\n"},
        {{"sell", "7", "99"}, 1, "refused: Hizmet bulunamadı!!\n"},
        {{"sell", "7"}, 2, nullptr},
        {{"book", "1", "--start", "tomorrow"}, 2, nullptr},
        {{"book", "42", "--start", "2031-01-01 10:00"}, 1, "refused: Rezervasyon kaydı bulunamadı.\n"},
        {{"cancel"}, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun run = spa(c.args);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.err) {
            EXPECT_EQ(run.err, QString::fromUtf8(c.err));
        }
    }
    // SetUp creates no agenda rows and every case fails, so the table must still be empty.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA"), 0);
}

TEST_P(SpaCommandTest, ListsTheAgendaAndUnschedulesUnderTheUsersRights) {
    // USERD holds the per-group rights; the unschedule right is a row that names the form text,
    // with SIL acting as the switch.
    ASSERT_TRUE(applyTables({"USERD"}));
    UserAccounts accounts(dm());
    ASSERT_TRUE(accounts.ensureTable());
    accounts.seedFirstUsers(true);
    QString error;
    ASSERT_TRUE(accounts.addUser("AYSE", "Ayşe Kaya", "GENEL", &error)) << error.toStdString();
    ASSERT_TRUE(accounts.setPassword(accounts.findUser("AYSE")->id, "Gizli.123"));
    // SIL starts at 0 here; each run below overwrites it before the program starts.
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, SIL) VALUES ('GENEL', ?, 1, 0)",
                              {QStringLiteral("Spa Rezervasyon Silme Yetkisi")}));
    const QDate day(2031, 6, 11);
    addEntry(1, QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(10, 50)), 1, 1, 0, 1, 0, 0, 1);
    // Linking member 7 makes the listing show "Ayşe Kaya - 5001" for entry 1.
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 7 WHERE ID = 1"));
    addEntry(2, QDateTime(day, QTime(12, 0)), QDateTime(day, QTime(13, 0)), 1, 0, 0, 0, 0, 2);
    // Entry 3 is on the 12th: it is outside the day listing but inside the week listing, which is
    // why the week output has three lines.
    addEntry(3, QDateTime(day.addDays(1), QTime(9, 0)), QDateTime(day.addDays(1), QTime(10, 0)), 1);

    const QString listed = "1\t2031-06-11 10:00-10:50\tZeynep, Oda 1\tAyşe Kaya - 5001\tMasaj\tKesin\n"
                           "2\t2031-06-11 12:00-13:00\tZeynep\tKapalı Zaman\t\t\n";
    const ProgramRun dayRun = spa({"agenda", "--day", "2031-06-11"});
    ASSERT_EQ(dayRun.status, 0) << dayRun.err.toStdString();
    EXPECT_EQ(dayRun.out, listed);
    // The 15th lies in the same week as the 11th in this test, so the week output starts with the
    // two day lines.
    const ProgramRun weekRun = spa({"agenda", "--day", "2031-06-15", "--week"});
    EXPECT_TRUE(weekRun.out.startsWith(listed)) << weekRun.out.toStdString();
    EXPECT_EQ(weekRun.out.count('\n'), 3);
    // A dotted date is not accepted as the --day value and is treated as a usage error.
    EXPECT_EQ(spa({"agenda", "--day", "11.06.2031"}).status, 2);

    const QStringList unschedule{"unschedule", "1", "--reason", "Misafir gelmedi"};
    // The runs go from no user, to a wrong password, to the right password without the right, and
    // then to the right password with the right; only the last one may unschedule.
    const struct {
        QStringList args;
        QByteArray password;
        bool granted;
        int status;
        QString text;
    } runs[] = {
        {unschedule, {}, true, 1, "refused: " + AgendaUnscheduling::rightText() + "\n"},
        {unschedule + QStringList{"--user", "AYSE"}, "yanlış\n", true, 1, "refused: the login failed\n"},
        {unschedule + QStringList{"--user", "AYSE"}, "Gizli.123\n", false, 1,
         "refused: " + AgendaUnscheduling::rightText() + "\n"},
        {unschedule + QStringList{"--user", "AYSE"}, "Gizli.123\n", true, 0, "unscheduled: 1\n"},
    };
    for (const auto& r : runs) {
        // The right is toggled on every USERD row before each run, so the runs do not depend on
        // each other's rights.
        ASSERT_TRUE(dm().DB().run("UPDATE USERD SET SIL = ?", {r.granted ? 1 : 0}));
        const ProgramRun run = ProgramRun::mirava(QStringList{"--home", home(), "spa"} + r.args, r.password);
        EXPECT_EQ(run.status, r.status) << run.err.toStdString();
        // Success text is read from stdout and refusals from stderr; endsWith allows other text to
        // come before the result line.
        EXPECT_TRUE((r.status == 0 ? run.out : run.err).endsWith(r.text)) << run.err.toStdString();
        // An entry with no FINISH and DURUM 1 is what unscheduling leaves behind; only the
        // successful run may produce it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE ID = 1 AND FINISH IS NULL AND DURUM = 1"),
                  r.status == 0 ? 1 : 0);
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SpaCommandTest);
