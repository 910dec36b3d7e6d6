#include "spa/BookingPlacer.h"
#include "support/ProgramRun.h"
#include "support/SpaFixture.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class SpaCommandTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addMember(7, "Ayşe", "Kaya", "5001");
        addService(1, "Masaj", 100, "TL", 50);
        addService(2, "Kese", 60);
        addService(3, "Paket", 120, "TL", 0, 1, "1,2");
        addStaff(1, "Zeynep");
        addRoom(1, "Oda 1", 1);
    }
    ProgramRun spa(const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "spa"} + args);
    }
    static QString tomorrowAt(const char* time) {
        return QDate::currentDate().addDays(1).toString("yyyy-MM-dd") + ' ' + QString::fromLatin1(time);
    }
};

TEST_P(SpaCommandTest, SellsAndBooksThroughTheAgendaRules) {
    const ProgramRun first = spa({"sell", "7", "1"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "sold: 1\n");
    const ProgramRun package = spa({"sell", "7", "3"});
    ASSERT_EQ(package.status, 0) << package.err.toStdString();
    EXPECT_EQ(package.out, "sold: 2 3\n");

    const ProgramRun booked =
        spa({"book", "1", "--start", tomorrowAt("10:00"), "--staff", "1", "--room", "1"});
    ASSERT_EQ(booked.status, 0) << booked.err.toStdString();
    EXPECT_EQ(booked.out, "booked: 1 " + tomorrowAt("10:00") + " - 10:50\n");
    // The same therapist ten minutes later is refused and nothing changes.
    const ProgramRun clash = spa({"book", "2", "--start", tomorrowAt("10:40"), "--staff", "1"});
    EXPECT_EQ(clash.status, 1);
    EXPECT_EQ(clash.err, "refused: " + BookingPlacer::staffBusyText("Zeynep") + "\n");
    const ProgramRun full = spa({"book", "2", "--start", tomorrowAt("10:40"), "--room", "1"});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains(QStringLiteral("Yinede devam edilsin mi?"))) << full.err.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE ID = 2 AND FINISH IS NULL"), 1);
    const ProgramRun accepted =
        spa({"book", "2", "--start", tomorrowAt("10:40"), "--room", "1", "--over-capacity"});
    EXPECT_EQ(accepted.status, 0) << accepted.err.toStdString();
}

TEST_P(SpaCommandTest, RefusesWhatItCannotDo) {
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
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA"), 0);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SpaCommandTest);
