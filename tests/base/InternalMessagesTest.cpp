/*
 * Checks how InternalMessages limits, marks and fills the message set of the current user. SetUp
 * seeds three messages between three users and makes ALI the current user. It then opens a TDDSet
 * on MESAJ filtered by InternalMessages::condition(). The test marks messages read and appends a
 * new one through that same set.
 */
#include "users/InternalMessages.h"

#include "data/TDDSet.h"
#include "support/DbTest.h"

#include <QDateTime>

using namespace mirava;
using namespace mirava::test;

namespace {

class InternalMessagesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The set is built only after DbTest::SetUp, because it needs the fixture's open database.
        m_messages = std::make_unique<TDDSet>(dm().DB());
        ASSERT_TRUE(applyTables({"SAYACLAR", "MESAJ"}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO MESAJ (ID, OKUNDU, GONDEREN, ALAN, MESAJ) VALUES "
                                  "(101, 0, 'AYSE', 'ALI', 'Toplantı'), (102, 0, 'ALI', 'AYSE', 'Tamam'), "
                                  "(103, 0, 'VELI', 'AYSE', 'Özel')"));
        // The user is set before condition() is called below, so the filter is built while ALI is
        // the user.
        dm().ctx().User = "ALI";
        messages().eTableName = "MESAJ";
        messages().eFilter = InternalMessages(dm()).condition();
        messages().eOrder = "ID";
        ASSERT_TRUE(messages().open()) << messages().lastError().toStdString();
    }
    TDDSet& messages() { return *m_messages; }
    std::unique_ptr<TDDSet> m_messages;
};

TEST_P(InternalMessagesTest, AUserSeesOwnMessagesAndReadingMarksOnlyReceivedOnes) {
    // Only 101 (to ALI) and 102 (from ALI) pass the filter; 103 is between two other users.
    ASSERT_EQ(messages().recordCount(), 2);
    ASSERT_TRUE(messages().locate("ID", 102));
    // 102 was sent by ALI, not received, so marking it read is refused.
    EXPECT_FALSE(InternalMessages(dm()).markRead(messages()));
    ASSERT_TRUE(messages().locate("ID", 101));
    // Reading is no change of the user's: it marks without the right to change messages().
    messages().setPermittedUpdateKinds(TDDSet::ukInsert);
    EXPECT_TRUE(InternalMessages(dm()).markRead(messages()));
    EXPECT_EQ(messages().value("OKUNDU").toInt(), 1);
    EXPECT_EQ(messages().state(), TDDSet::State::Browse);
    // The flag reaches the table itself, and only for row 101.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MESAJ WHERE OKUNDU = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MESAJ WHERE ID = 101 AND OKUNDU = 1"), 1);

    ASSERT_TRUE(messages().append());
    // initNew fills the sender, read flag and date, so the test sets only the receiver and the
    // text before posting.
    InternalMessages(dm()).initNew(messages());
    messages().setValue("ALAN", "AYSE");
    messages().setValue("MESAJ", "Yeni");
    ASSERT_TRUE(messages().post()) << messages().lastError().toStdString();
    EXPECT_EQ(messages().value("GONDEREN").toString(), "ALI");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MESAJ WHERE GONDEREN = 'ALI' AND ALAN = 'AYSE' AND OKUNDU = 0 AND "
                    "MESAJ = 'Yeni' AND TARIH IS NOT NULL"),
              1);
    EXPECT_TRUE(QueryResult::toDateTime(messages().value("TARIH")).isValid());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(InternalMessagesTest);
