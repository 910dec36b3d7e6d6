/*
 * Drives BookingDetail attached to a TDDSet over AJANDA. Setting one field fills dependent ones:
 * member details, end time, currency amounts, premium and payment. A posted row refuses changes to
 * its amounts, saving and deleting refuse for the first failing rule, and the write tests the
 * resources again. SpaFixture seeds the services, staff, room, rates and member, and focusField
 * records which field the detail asks to focus. Refusals are compared with the texts of
 * BookingDetailRules and BookingPlacer.
 */
#include "spa/BookingDetail.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "spa/BookingDetailRules.h"
#include "spa/BookingPlacer.h"
#include "support/SpaFixture.h"

#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

// The fixed booking day; the old-date cases use yesterday instead.
const QDate kDay(2031, 6, 11);

class BookingDetailTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Service 1 costs 100 EUR and lasts 50 minutes. Service 2 costs 50 TL and has no duration.
        addService(1, "Masaj", 100, "EUR", 50);
        addService(2, "Kese", 50, "TL", 0);
        // Cost, premium rate and fixed premium for service 1, which the PRIM checks below work
        // from.
        ASSERT_TRUE(dm().DB().run("UPDATE KRHIZMET SET MALIYET = 1000, PRIMORAN = 10, PRIMMIKTAR = 5 "
                                  "WHERE HIZMETID = 1"));
        addStaff(1, "Zeynep");
        addStaff(2, "Ali");
        addRoom(1, "Oda 1", 1);
        addRate("EUR", QDate(2026, 1, 1), 40);
        addRate("USD", QDate(2026, 1, 1), 50);
        addMember(1, "Ayşe", "Kaya", "100");
        // Member 1 gets a phone, a note and a 10 % discount, which a booking takes over when it
        // names the member.
        ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET TEL = '0532', NOTLAR = 'Sırt ağrısı', INDORAN = 10 "
                                  "WHERE UYEID = 1"));
        m_rows = std::make_unique<TDDSet>(dm().DB());
        m_rows->eTableName = QStringLiteral("AJANDA");
        m_rows->eOrder = QStringLiteral("ID");
        // The detail is attached to the set and given its focus hook before the set opens.
        m_detail = std::make_unique<BookingDetail>(dm());
        m_detail->attach(*m_rows);
        m_detail->focusField = [this](const QString& field) { m_focused = field; };
        ASSERT_TRUE(m_rows->open()) << m_rows->lastError().toStdString();
    }

    TDDSet& rows() { return *m_rows; }
    BookingDetail& detail() { return *m_detail; }

    // Reads the rows anew and stands on one of them.
    void standOn(int id) {
        // Closing and reopening picks up rows written by plain SQL; showRow then loads the
        // detail's view of the times from the row.
        rows().close();
        ASSERT_TRUE(rows().open()) << rows().lastError().toStdString();
        ASSERT_TRUE(rows().locate("ID", id));
        detail().showRow(rows());
    }
    // The refusal of saving the current row, empty when it was saved.
    QString saveRefusal() {
        // A thrown MiravaError gives its text, a post that returns false gives a fixed marker, and
        // a save that succeeds gives an empty string.
        try {
            return rows().post() ? QString() : QStringLiteral("(kaydedilmedi)");
        } catch (const MiravaError& e) {
            return e.text();
        }
    }
    // Null when the row is gone, which the delete test uses.
    QVariant stored(int id, const char* field) {
        QueryResult result;
        EXPECT_TRUE(dm().DB().run(
            QStringLiteral("SELECT %1 FROM AJANDA WHERE ID = ?").arg(QLatin1String(field)), {id}, &result));
        return result.isEmpty() ? QVariant() : result.value(0, 0);
    }

    std::unique_ptr<TDDSet> m_rows;
    std::unique_ptr<BookingDetail> m_detail;
    QString m_focused;
};

TEST_P(BookingDetailTest, ChoicesFillTheRowAsTheDeskExpects) {
    // A new row starts with room credit as payment, a label colour and state 0.
    ASSERT_TRUE(rows().append());
    EXPECT_EQ(rows().value("ODEMES").toString(), QStringLiteral("Oda Kredi"));
    EXPECT_EQ(rows().value("LABELCOLOR").toInt(), 65535);
    EXPECT_EQ(rows().value("DURUM").toInt(), 0);
    // Date, start and end are combined into START and FINISH.
    detail().setTimes(rows(), {kDay, QTime(10, 0), QTime(10, 30)});
    EXPECT_EQ(QueryResult::toDateTime(rows().value("FINISH")), QDateTime(kDay, QTime(10, 30)));

    rows().setValue("UYEID", 1);
    EXPECT_EQ(rows().value("ADSOYAD").toString(), QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(rows().value("IRTTEL").toString(), "0532");
    EXPECT_EQ(rows().value("MESSAGE").toString(), QStringLiteral("Sırt ağrısı"));

    // 50 minutes and the default 10 of preparation; the member's 10 % off 100 EUR; EUR at 40.
    rows().setValue("HIZMETID", 1);
    // 10:00 plus 50 plus 10 gives 11:00, and the detail's own times follow the row.
    EXPECT_EQ(QueryResult::toDateTime(rows().value("FINISH")), QDateTime(kDay, QTime(11, 0)));
    EXPECT_EQ(detail().times().end, QTime(11, 0));
    EXPECT_EQ(rows().value("DOVIZKODU").toString(), "EUR");
    EXPECT_DOUBLE_EQ(rows().value("DOVIZTUTAR").toDouble(), 90);
    EXPECT_DOUBLE_EQ(rows().value("UCRET").toDouble(), 3600);
    EXPECT_DOUBLE_EQ(rows().value("PRIM").toDouble(), 265); // 10 % of (3600 - 1000) + 5
    EXPECT_DOUBLE_EQ(rows().value("ODEME").toDouble(), 3600);

    // Changing the currency keeps UCRET and recomputes the foreign amount: 3600 / 50 = 72.
    rows().setValue("DOVIZKODU", "USD");
    EXPECT_DOUBLE_EQ(rows().value("DOVIZTUTAR").toDouble(), 72);
    EXPECT_DOUBLE_EQ(rows().value("UCRET").toDouble(), 3600);
    // Either amount drives the other: 80 × 50 = 4000, and 5000 / 50 = 100. The premium follows
    // UCRET: 10 % of (5000 - 1000) + 5 = 405.
    rows().setValue("DOVIZTUTAR", 80);
    EXPECT_DOUBLE_EQ(rows().value("UCRET").toDouble(), 4000);
    rows().setValue("UCRET", 5000);
    EXPECT_DOUBLE_EQ(rows().value("DOVIZTUTAR").toDouble(), 100);
    EXPECT_DOUBLE_EQ(rows().value("PRIM").toDouble(), 405);

    // A bonus payment marks the row unpaid and zeroes ODEME, so the whole 5000 remains.
    rows().setValue("ODEMES", QStringLiteral("Bonus"));
    EXPECT_EQ(rows().value("ODENMEZ").toInt(), 1);
    EXPECT_DOUBLE_EQ(rows().value("ODEME").toDouble(), 0);
    EXPECT_DOUBLE_EQ(BookingDetail::remainder(rows()), 5000);
    EXPECT_DOUBLE_EQ(detail().vat(rows()), 762.71); // 18 % inside 5000

    // A service without a duration leaves the end as it was; no date clears the times.
    rows().setValue("HIZMETID", 2);
    // The currency follows the newly chosen service even though the end does not.
    EXPECT_EQ(QueryResult::toDateTime(rows().value("FINISH")), QDateTime(kDay, QTime(11, 0)));
    EXPECT_EQ(rows().value("DOVIZKODU").toString(), "TL");
    detail().setTimes(rows(), {QDate(), QTime(10, 0), QTime(11, 0)});
    EXPECT_TRUE(rows().value("START").isNull());
    EXPECT_TRUE(rows().value("FINISH").isNull());
}

TEST_P(BookingDetailTest, APostedRowKeepsItsAmounts) {
    // A row already posted to folio 3 with a price of 100.
    addEntry(5, QDateTime(kDay, QTime(10, 0)), QDateTime(kDay, QTime(11, 0)), 1, 0, 0, 0, 0, 0, 1);
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET FOLYOCOUNTER = 3, UCRET = 100 WHERE ID = 5"));
    standOn(5);
    // Each of these fields throws the posted refusal, and the loop fails the test when one of them
    // accepts the change.
    for (const char* field : {"UCRET", "DOVIZTUTAR", "DOVIZKODU", "HIZMETID"}) {
        try {
            rows().setValue(QLatin1String(field), 2);
            ADD_FAILURE() << field << " was changed";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), BookingDetailRules::postedText()) << field;
        }
    }
    EXPECT_DOUBLE_EQ(rows().value("UCRET").toDouble(), 100);
}

TEST_P(BookingDetailTest, SavingRunsTheChecksInOrder) {
    // Yesterday counts as an old date here; kDay does not.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString refusal;
    };
    // Each case adds one or more faults to a fresh row 5, and the expected text shows which check
    // runs first. Posted wins over an old date. A cancelled row without a note, an old date, a
    // busy staff member, a room conflict answered no and a folio question answered no follow. A
    // row cancelled with a note, a range that only touches another one, and a deleted booking all
    // save.
    const Case cases[] = {
        {"posted before the old date",
         [&] {
             ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET FOLYOCOUNTER = 7 WHERE ID = 5"));
             detail().setTimes(rows(), {yesterday, QTime(10, 0), QTime(11, 0)});
         },
         BookingDetailRules::postedText()},
        {"cancelled without a note", [&] { rows().setValue("DURUM", 9); },
         BookingDetailRules::cancelNoteText()},
        {"an old date",
         [&] {
             detail().setTimes(rows(), {yesterday, QTime(10, 0), QTime(11, 0)});
         },
         BookingDetailRules::oldEntryText()},
        {"staff taken by another live booking",
         [&] {
             addEntry(6, QDateTime(kDay, QTime(10, 30)), QDateTime(kDay, QTime(11, 30)), 0, 0, 0, 0, 2);
             rows().setValue("GOREVLIID2", 2);
         },
         BookingPlacer::staffBusyText("Ali")},
        {"the room question answered no",
         [&] {
             addEntry(6, QDateTime(kDay, QTime(10, 30)), QDateTime(kDay, QTime(11, 30)), 0, 1);
             rows().setValue("MEKANID", 1);
         },
         BookingDetailRules::stoppedText()},
        {"the folio question answered no", [&] { rows().setValue("KNO", 412); }, "(kaydedilmedi)"},
        {"a cancelled row with its note",
         [&] {
             rows().setValue("DURUM", 9);
             rows().setValue("IPTALACIKLAMA", QStringLiteral("Misafir gelmedi"));
         },
         {}},
        {"touching ranges and a deleted booking",
         [&] {
             addEntry(6, QDateTime(kDay, QTime(11, 0)), QDateTime(kDay, QTime(12, 0)), 1);
             addEntry(7, QDateTime(kDay, QTime(10, 0)), QDateTime(kDay, QTime(11, 0)), 1, 0, 0, 9);
         },
         {}},
    };
    for (const Case& c : cases) {
        // Clears the table so that bookings added by an earlier case cannot conflict with the next
        // one.
        ASSERT_TRUE(dm().DB().run("DELETE FROM AJANDA"));
        addEntry(5, QDateTime(kDay, QTime(10, 0)), QDateTime(kDay, QTime(11, 0)), 1, 0, 0, 0, 0, 0, 1);
        standOn(5);
        m_focused.clear();
        // A changed note that should reach the database only when the save is accepted.
        rows().setValue("MESSAGE", QStringLiteral("yeni not"));
        c.arrange();
        EXPECT_EQ(saveRefusal(), c.refusal) << c.what;
        // The note is stored exactly when the save was not refused.
        EXPECT_EQ(stored(5, "MESSAGE").toString() == QStringLiteral("yeni not"), c.refusal.isEmpty())
            << c.what;
        // Only the missing cancel note moves the focus, and it moves it to IPTALACIKLAMA.
        EXPECT_EQ(m_focused == QStringLiteral("IPTALACIKLAMA"),
                  c.refusal == BookingDetailRules::cancelNoteText())
            << c.what;
        // A refused save leaves the set editing; cancelling returns it to browse before the next
        // case.
        if (rows().state() != TDDSet::State::Browse)
            rows().cancel();
    }
}

TEST_P(BookingDetailTest, SettingsAndAnswersLetASaveThrough) {
    // Row 5 lies on yesterday, and row 6 holds room 1 in a range that overlaps row 7.
    addEntry(5, QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0)),
             QDateTime(QDate::currentDate().addDays(-1), QTime(11, 0)), 1);
    addEntry(6, QDateTime(kDay, QTime(10, 0)), QDateTime(kDay, QTime(11, 0)), 0, 1);
    addEntry(7, QDateTime(kDay, QTime(10, 30)), QDateTime(kDay, QTime(11, 0)));
    // With this setting at "0", the old row 5 saves.
    dm().params().WriteParam("Ajanda", "Eski tarihli islemler degismesin", "0");
    standOn(5);
    rows().setValue("MESSAGE", QStringLiteral("geçmiş"));
    EXPECT_EQ(saveRefusal(), QString());

    standOn(7);
    rows().setValue("MEKANID", 1);
    rows().setValue("KNO", 412);
    // Two Yes answers are queued: the first is for the room conflict and the second for the folio
    // question, in the order the texts are checked below.
    messages().answerConfirm(ConfirmResult::Yes);
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_EQ(saveRefusal(), QString());
    EXPECT_EQ(stored(7, "MEKANID").toInt(), 1);
    ASSERT_EQ(messages().texts(ScriptedMessageService::Question).size(), 2);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question)[0].startsWith(
        QStringLiteral("Girilen tarih aralığında Oda 1 isimli mekan için başka bir rezervasyon var. \n\n")));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question)[1], BookingDetailRules::unpostedQuestion());
}

TEST_P(BookingDetailTest, ASaveComposesTheCaptionAndTheResourceList) {
    ASSERT_TRUE(rows().append());
    // The 14:30 end is replaced by 14:00 plus 50 plus 10, so FINISH is stored as 15:00.
    detail().setTimes(rows(), {kDay, QTime(14, 0), QTime(14, 30)});
    rows().setValue("UYEID", 1);
    rows().setValue("MESSAGE", QString());
    rows().setValue("HIZMETID", 1);
    rows().setValue("MEKANID", 1);
    rows().setValue("GOREVLIID", 2);
    rows().setValue("GOREVLIID2", 1);
    ASSERT_EQ(saveRefusal(), QString());
    const int id = rows().value("ID").toInt();
    // The caption joins member, service, room and the first staff member; RESOURCESID lists
    // GOREVLIID then GOREVLIID2.
    EXPECT_EQ(stored(id, "CAPTION").toString(), QStringLiteral("Ayşe Kaya / Masaj / Oda 1 / Ali"));
    EXPECT_EQ(stored(id, "RESOURCESID").toString(), "2,1");
    EXPECT_EQ(QueryResult::toDateTime(stored(id, "FINISH")), QDateTime(kDay, QTime(15, 0)));
}

// Another desk books the therapist after this desk's checks passed and before its row is written:
// the write itself finds the conflict, and nothing of this desk's save reaches the database.
TEST_P(BookingDetailTest, TheWriteTestsTheResourcesAgainUnderLock) {
    // A second workstation acts as the other desk.
    ScriptedMessageService quiet;
    auto otherDesk = openWorkstation(QStringLiteral("SPADESK2"), &quiet);
    addEntry(5, QDateTime(), QDateTime(), 0, 0, 0, 0, 0, 0, 1);
    addEntry(6, QDateTime(), QDateTime(), 0, 0, 0, 0, 0, 0, 1);
    // The set's own checks are kept so the wrapper can run them first. The other desk then books
    // staff 1 on row 6 from 9:30 to 10:30, after the checks and before the write.
    const auto checks = rows().BeforePost;
    rows().BeforePost = [&](TDDSet& row) {
        checks(row);
        ASSERT_TRUE(otherDesk->DB().run("UPDATE AJANDA SET START = ?, FINISH = ?, GOREVLIID = 1 WHERE ID = 6",
                                        {QDateTime(kDay, QTime(9, 30)), QDateTime(kDay, QTime(10, 30))}));
    };
    standOn(5);
    detail().setTimes(rows(), {kDay, QTime(10, 0), QTime(11, 0)});
    rows().setValue("GOREVLIID", 1);
    rows().setValue("MESSAGE", QStringLiteral("kaybolmamalı"));
    // The conflict surfaces in the write, nothing of row 5 is stored, and the set stays in Edit so
    // the input is not lost.
    EXPECT_EQ(saveRefusal(), BookingPlacer::staffBusyText("Zeynep"));
    EXPECT_TRUE(stored(5, "START").isNull());
    EXPECT_TRUE(stored(5, "MESSAGE").isNull());
    EXPECT_EQ(rows().state(), TDDSet::State::Edit);

    // A place that stays as it was is not judged again: a note on a booking that overlaps old data
    // is kept.
    rows().cancel();
    // Restores the plain checks for the second part of the test.
    rows().BeforePost = checks;
    // Row 5 now already overlaps row 6 for staff 1, which the other desk placed above.
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET START = ?, FINISH = ?, GOREVLIID = 1 WHERE ID = 5",
                              {QDateTime(kDay, QTime(10, 0)), QDateTime(kDay, QTime(11, 0))}));
    standOn(5);
    rows().setValue("MESSAGE", QStringLiteral("not"));
    EXPECT_EQ(saveRefusal(), QString());
    EXPECT_EQ(stored(5, "MESSAGE").toString(), "not");
}

TEST_P(BookingDetailTest, DeletingRunsTheChecksInOrder) {
    // Yesterday makes the first case old.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    struct Case {
        const char* what;
        QDate day;
        QVariant folio;
        QVariant billed;
        const char* cancelInstead;
        QString refusal;
    } const cases[] = {
        {"old", yesterday, 3, {}, "0", BookingDetailRules::oldDeleteText()},
        {"cancel instead", kDay, 3, {}, "1", BookingDetailRules::cancelInsteadText()},
        {"posted", kDay, 3, QDateTime(kDay, QTime(12, 0)), "0", BookingDetailRules::postedDeleteText()},
        {"billed", kDay, 0, QDateTime(kDay, QTime(12, 0)), "0", BookingDetailRules::billedDeleteText()},
        {"free to go", kDay, {}, {}, "0", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dm().DB().run("DELETE FROM AJANDA"));
        addEntry(5, QDateTime(c.day, QTime(10, 0)), QDateTime(c.day, QTime(11, 0)));
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET FOLYOCOUNTER = ?, ADSTARIH = ? WHERE ID = 5",
                                  {c.folio, c.billed}));
        // The cancel-instead setting is written for every case, so no case inherits it from the
        // one before.
        dm().params().WriteParam("Ajanda", QStringLiteral("Silme Yerine İptal Yapılsın"), c.cancelInstead);
        standOn(5);
        QString refusal;
        try {
            rows().deleteRecord();
        } catch (const MiravaError& e) {
            refusal = e.text();
        }
        EXPECT_EQ(refusal, c.refusal) << c.what;
        // The row is gone exactly when no refusal came.
        EXPECT_EQ(stored(5, "ID").isNull(), c.refusal.isEmpty()) << c.what;
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(BookingDetailTest);
