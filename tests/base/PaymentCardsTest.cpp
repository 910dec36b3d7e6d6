/*
 * Tests PaymentCards, which saves member cards into UYEKREDIKARTI with their secrets sealed by a
 * SecretBox built from a phrase, and lists them again per member. SetUp creates the tables the
 * cards use and installs the member database objects. visa() builds a sample card, and
 * storedText() dumps every stored column so tests can check that no secret appears in plain text
 * and that a refused change leaves the rows exactly as they were. The tests cover sealing, the
 * default card, refusing changes to cards that cannot be read, and the database's own rules on the
 * ID column.
 */
#include "members/PaymentCards.h"
#include "data/DbObjectInstaller.h"
#include "datamodule/TFSDM.h"
#include "foundation/IniSettings.h"
#include "foundation/MiravaError.h"
#include "foundation/SecretBox.h"
#include "members/MemberDbObjects.h"
#include "support/DbTest.h"

#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

class PaymentCardsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "UYEKREDIKARTI", "SAYACLAR", "LOG"}));
        DbObjectInstaller installer(dm());
        // The last test expects these objects to reject a row without an ID and any change to an
        // ID.
        MemberDbObjects::install(installer);
    }

    // The holder, expiry and CVV2 are fixed so that storedText checks can search for them.
    PaymentCard visa(int member, const QString& number) {
        PaymentCard card;
        card.memberId = member;
        card.number = number;
        card.holder = "AYŞE KAYA";
        card.expiry = "09/29";
        card.cvv2 = "731";
        card.bank = "Ziraat";
        return card;
    }

    // Everything the database holds of the cards, as text.
    QString storedText() {
        // Joins the value of every column of every row, in ID order, with '|'; comparing two dumps
        // shows any change to the stored bytes.
        QueryResult rows;
        EXPECT_TRUE(
            dm().DB().run("SELECT KARTNO, KARTSAHIBI, KARTSONKULLANMA, KARTCVV2, ID, UYEID, VARSAYILAN, "
                          "VISA_MASTER, BANKAADI FROM UYEKREDIKARTI ORDER BY ID",
                          {}, &rows));
        QStringList all;
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int c = 0; c < rows.columnCount(); ++c)
                all.append(rows.value(r, c).toString());
        return all.join('|');
    }
};

TEST_P(PaymentCardsTest, SecretsAreStoredSealedAndReadBackUnderTheSamePhrase) {
    PaymentCards cards(dm().DB(), PaymentCards::boxFor("864972530618"));
    const int first = cards.save(visa(7, "4543123412341234"));
    const int second = cards.save(visa(7, "5401987698769876"));
    EXPECT_NE(first, second);
    const QString stored = storedText();
    // Even the last four digits "1234" of the first number must not appear in clear.
    for (const char* secret : {"4543123412341234", "1234", "AYŞE", "09/29", "731"})
        EXPECT_FALSE(stored.contains(QString::fromUtf8(secret))) << secret;
    // Saving cards writes nothing to LOG.
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + dm().DB().dialect().quoteIdentifier("LOG")), 0);
    // On SQLite, the database is closed and the raw file is scanned, so the number is absent from
    // the file bytes as well as from query results.
    if (engine() == DbEngine::SQLite) {
        dm().DB().close();
        QFile file(home() + "/DB/TEST.db");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("4543123412341234")) << "the file itself holds no number";
    }

    const QVector<PaymentCard> read = PaymentCards(dm().DB(), PaymentCards::boxFor("864972530618")).of(7);
    ASSERT_EQ(read.size(), 2);
    // A member's first saved card becomes the default, and the default is listed first.
    EXPECT_TRUE(read[0].isDefault) << "a member's first card is the default";
    EXPECT_FALSE(read[1].isDefault);
    EXPECT_EQ(read[0].number, "4543123412341234");
    EXPECT_EQ(read[0].holder, "AYŞE KAYA");
    EXPECT_EQ(read[0].cvv2, "731");
    // The masked form keeps only the last four digits, after three groups of asterisks.
    EXPECT_EQ(PaymentCards::masked(read[1].number), "**** **** **** 9876");

    // Under another phrase nothing opens; the right phrase configured later reads the same rows.
    const QVector<PaymentCard> other = PaymentCards(dm().DB(), PaymentCards::boxFor("000000000000")).of(7);
    ASSERT_EQ(other.size(), 2);
    EXPECT_FALSE(other[0].readable);
    EXPECT_TRUE(other[0].number.isEmpty());
    // The phrase is written into the database ini as plain text; configuredBox builds the box from
    // it, and afterwards the file holds it sealed.
    dm().ini().WriteDatabaseIni(PaymentCards::kSettingSection, PaymentCards::kSettingKey, "864972530618");
    const std::optional<SecretBox> configured = PaymentCards::configuredBox(dm());
    ASSERT_TRUE(configured);
    EXPECT_TRUE(SecretBox::isSealed(
        dm().ini().ReadDatabaseIni(PaymentCards::kSettingSection, PaymentCards::kSettingKey, {})))
        << "the phrase typed into the file is sealed at once";
    EXPECT_EQ(PaymentCards(dm().DB(), *configured).of(7)[0].number, "4543123412341234");
}

TEST_P(PaymentCardsTest, ChangingACardKeepsItsIdAndANewDefaultReplacesTheOld) {
    PaymentCards cards(dm().DB(), PaymentCards::boxFor("864972530618"));
    const int first = cards.save(visa(7, "4543123412341234"));
    PaymentCard second = visa(7, "5401987698769876");
    second.isDefault = true;
    // Saving a new card returns its ID; a card saved as default is then listed ahead of the
    // member's first card.
    second.id = cards.save(second);
    second.expiry = "10/30";
    // Saving with an existing ID updates that row and returns the same ID.
    EXPECT_EQ(cards.save(second), second.id.toInt());
    const QVector<PaymentCard> read = cards.of(7);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].id.toInt(), second.id.toInt());
    EXPECT_EQ(read[0].expiry, "10/30");
    // Only one default remains in the whole table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKREDIKARTI WHERE VARSAYILAN = 1"), 1);
    cards.remove(first);
    EXPECT_EQ(cards.of(7).size(), 1);
}

TEST_P(PaymentCardsTest, ACardThatCannotBeReadIsNeverChangedUntilItsPhraseIsConfiguredButCanBeRemoved) {
    const int id =
        PaymentCards(dm().DB(), PaymentCards::boxFor("864972530618")).save(visa(7, "4543123412341234"));
    const QString stored = storedText();
    const struct {
        const char* setting;
        std::optional<SecretBox> box;
        QString refusal;
    } cases[] = {{"another phrase", PaymentCards::boxFor("000000000000"), PaymentCards::unreadableText()},
                 {"no phrase", std::nullopt, PaymentCards::noPhraseText()}};
    for (const auto& c : cases) {
        PaymentCards cards(dm().DB(), c.box);
        const QVector<PaymentCard> read = cards.of(7);
        ASSERT_EQ(read.size(), 1) << c.setting;
        EXPECT_FALSE(read[0].readable) << c.setting;
        EXPECT_TRUE(read[0].number.isEmpty() && read[0].cvv2.isEmpty()) << c.setting;
        // The card as listed (nothing of its secrets) changed, and a card typed in anew for its id.
        PaymentCard listed = read[0];
        listed.bank = "Garanti";
        PaymentCard retyped = visa(7, "5401987698769876");
        retyped.id = id;
        // Both kinds of change must throw MiravaError with the case's refusal, and the dump must
        // stay identical.
        for (const PaymentCard& change : {listed, retyped}) {
            try {
                cards.save(change);
                ADD_FAILURE() << c.setting << ": an unreadable card was changed";
            } catch (const MiravaError& e) {
                EXPECT_EQ(e.text(), c.refusal) << c.setting;
            }
            EXPECT_EQ(storedText(), stored) << c.setting << ": the stored card stays byte for byte";
        }
    }

    // Under its own phrase the card reads and changes as any other.
    PaymentCards right(dm().DB(), PaymentCards::boxFor("864972530618"));
    PaymentCard card = right.of(7).at(0);
    ASSERT_TRUE(card.readable);
    card.bank = "Garanti";
    EXPECT_EQ(right.save(card), id);
    EXPECT_EQ(right.of(7).at(0).number, "4543123412341234");
    EXPECT_EQ(right.of(7).at(0).bank, "Garanti");

    // Taking a card away needs none of its secrets.
    PaymentCards(dm().DB(), std::nullopt).remove(id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKREDIKARTI"), 0);
}

TEST_P(PaymentCardsTest, TheDatabaseRefusesACardWithoutIdAndAChangedId) {
    PaymentCards cards(dm().DB(), PaymentCards::boxFor("864972530618"));
    const int id = cards.save(visa(7, "4543123412341234"));
    // The installed objects refuse an insert without an ID and any update of ID, while an update
    // of another column passes; exactly one row remains.
    EXPECT_FALSE(dm().DB().run("INSERT INTO UYEKREDIKARTI (UYEID) VALUES (7)"));
    EXPECT_FALSE(dm().DB().run("UPDATE UYEKREDIKARTI SET ID = ID + 100 WHERE ID = ?", {id}));
    EXPECT_TRUE(dm().DB().run("UPDATE UYEKREDIKARTI SET BANKAADI = 'Garanti' WHERE ID = ?", {id}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKREDIKARTI"), 1);
}

} // namespace

// Instantiates the parameterized fixture for both database engines.
MIRAVA_ON_BOTH_ENGINES(PaymentCardsTest);
