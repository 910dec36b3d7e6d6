/*
 * Tests how Rights turns USERD rows and the user's authority level into a string of right digits,
 * one per flag column, from LISTE as 1 to DETAY as 9. LoadRights returns the digits for a code and
 * screen caption, and HasRight asks about a single digit. Both read through a cache that
 * ClearRightsCache empties, so every case that changes rows or the level clears the cache first. A
 * row for the code and caption replaces the level's defaults, and a caption ending in MENU has its
 * own row and its own defaults.
 */
#include "users/Rights.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "support/DbTest.h"

#include <QStringList>
#include <algorithm>

using namespace mirava;
using namespace mirava::test;

namespace {

// USERD flag columns in digit order: a flag's index plus one is the digit it grants, so SIL at
// index 3 grants 4.
const QStringList kFlagColumns = {"LISTE",  "EKLE",   "YENILE", "SIL",  "SEC",
                                  "COGALT", "YAZDIR", "RAPOR",  "DETAY"};

class RightsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto& tables = TFDMSTDTABLO::tables();
        const auto userd =
            std::find_if(tables.begin(), tables.end(), [](const TableDef& t) { return t.name == "USERD"; });
        ASSERT_NE(userd, tables.end());
        // The table is built from the catalogue definition, so its columns match the ones Rights
        // reads.
        ASSERT_TRUE(DatabaseMaintenance(dm()).applyTable(dm().DB(), *userd));
        dm().ctx().UserG = QStringLiteral("GENEL");
        ClearRightsCache();
        messages().clear(); // the table check shows its progress
    }

    // A rights row with the named flags set to 1 and the others left NULL, as older rows have them.
    void grant(const QString& code, const QString& form, const QStringList& flags) {
        // Values go in as bound parameters, so codes and captions with apostrophes reach the table
        // exactly as written.
        QString columns = QStringLiteral("KODU, FORM"), marks = QStringLiteral("?, ?");
        QVariantList values{code, form};
        for (const QString& flag : flags) {
            columns += ", " + flag;
            marks += QLatin1String(", ?");
            values << 1;
        }
        ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (" + columns + ") VALUES (" + marks + ")", values));
    }

    // The digits HasRight grants, in digit order.
    static QString granted(Rights& rights, const QString& code, const QString& caption) {
        QString digits;
        // Asking HasRight about each digit from 1 to 9 gives the granted set in ascending order,
        // whatever order LoadRights returns it in.
        for (char16_t d = u'1'; d <= u'9'; ++d) {
            if (rights.HasRight(code, caption, QChar(d)))
                digits += QChar(d);
        }
        return digits;
    }
};

TEST_P(RightsTest, WithoutRowsTheAuthorityLevelGivesTheRights) {
    // With no USERD rows, level 0 grants nothing. Level 1 grants 1 on the screen, level 2 adds 2
    // and 5 to 9, level 3 adds 3, level 4 adds 4, and levels 5 to 7 add nothing more. The MENU
    // caption gets all nine digits from level 1 up.
    const struct {
        int level;
        const char* screen; // in the order the levels add them
        const char* menu;
    } cases[] = {
        {0, "", ""},
        {1, "1", "123456789"},
        {2, "1256789", "123456789"},
        {3, "12567893", "123456789"},
        {4, "125678934", "123456789"},
        {5, "125678934", "123456789"},
        {6, "125678934", "123456789"},
        {7, "125678934", "123456789"},
    };
    Rights rights(dm());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        rights.ClearRightsCache();
        dm().ctx().authorityLevel = c.level;
        EXPECT_EQ(rights.LoadRights("GENEL", "Üye Kartı"), QString::fromLatin1(c.screen));
        // LoadRights lists digits in the order the levels add them, so level 3 gives 12567893.
        // HasRight answers one digit at a time, so its result is compared with the sorted form,
        // 12356789.
        QString sorted = QString::fromLatin1(c.screen);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(granted(rights, "GENEL", "Üye Kartı"), sorted);
        EXPECT_EQ(granted(rights, "GENEL", "Üye Kartı MENU"), QString::fromLatin1(c.menu));
    }
}

TEST_P(RightsTest, ARowWinsOverTheLevelAndGivesItsFlagsInDigitOrder) {
    // A row for the code and caption decides on its own. At level 0 a row with every flag set
    // still gives all nine digits, and at level 7 a row with every flag NULL gives none. Digits
    // come out ascending whatever order the columns were set in, so SIL and LISTE give 14.
    const struct {
        const char* why;
        int level;
        QStringList flags;
        const char* rights;
    } cases[] = {
        {"list and delete at level 7", 7, {"SIL", "LISTE"}, "14"},
        {"every flag at level 0", 0, kFlagColumns, "123456789"},
        {"no flag set at level 7", 7, {}, ""},
        {"list", 7, {"LISTE"}, "1"},
        {"add", 7, {"EKLE"}, "2"},
        {"change", 7, {"YENILE"}, "3"},
        {"delete", 7, {"SIL"}, "4"},
        {"select", 7, {"SEC"}, "5"},
        {"copy", 7, {"COGALT"}, "6"},
        {"print", 7, {"YAZDIR"}, "7"},
        {"report", 7, {"RAPOR"}, "8"},
        {"detail", 7, {"DETAY"}, "9"},
    };
    Rights rights(dm());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(dm().DB().run("DELETE FROM USERD"));
        rights.ClearRightsCache();
        dm().ctx().authorityLevel = c.level;
        grant("GENEL", "Kasa", c.flags);
        // The DIGER row sets every flag, and the expected results show that a row for another code
        // never adds to GENEL's rights.
        grant("DIGER", "Kasa", kFlagColumns);
        EXPECT_EQ(rights.LoadRights("GENEL", "Kasa"), QString::fromLatin1(c.rights));
        EXPECT_EQ(granted(rights, "GENEL", "Kasa"), QString::fromLatin1(c.rights));
    }
}

TEST_P(RightsTest, ZeroFlagsGrantNothing) {
    // Only EKLE is 1, so only digit 2 is granted: a flag counts only when it is 1, and 0 acts like
    // NULL even at level 7.
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, "
                              "RAPOR, DETAY) VALUES ('GENEL', 'Kasa', 0, 1, 0, 0, 0, 0, 0, 0, 0)"));
    dm().ctx().authorityLevel = 7;
    EXPECT_EQ(LoadRights("GENEL", "Kasa"), "2");
}

TEST_P(RightsTest, MenuEntryHasItsOwnRowAndItsOwnDefaults) {
    // The row is stored as Kasa Menu but asked for as Kasa MENU, and the expected 25 shows it is
    // found. With no menu row, the menu gets the level's menu defaults: all nine digits at level 1
    // and none at level 0. The answers are the same whether the screen or the menu is asked first.
    const struct {
        const char* why;
        int level;
        bool menuRow; // the group screen stores the entry as caption + " Menu"
        bool menuFirst;
        const char* screen;
        const char* menu;
    } cases[] = {
        {"menu row, screen asked first", 1, true, false, "1", "25"},
        {"menu row, menu asked first", 1, true, true, "1", "25"},
        {"no menu row, screen asked first", 1, false, false, "1", "123456789"},
        {"no menu row, menu asked first", 1, false, true, "1", "123456789"},
        {"no menu row at level 0", 0, false, true, "", ""},
    };
    Rights rights(dm());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(dm().DB().run("DELETE FROM USERD"));
        rights.ClearRightsCache();
        dm().ctx().authorityLevel = c.level;
        if (c.menuRow)
            grant("GENEL", "Kasa Menu", {"EKLE", "SEC"});
        QString screen, menu;
        if (c.menuFirst) {
            menu = granted(rights, "GENEL", "Kasa MENU");
            screen = granted(rights, "GENEL", "Kasa");
        } else {
            screen = granted(rights, "GENEL", "Kasa");
            menu = granted(rights, "GENEL", "Kasa MENU");
        }
        EXPECT_EQ(screen, QString::fromLatin1(c.screen));
        EXPECT_EQ(menu, QString::fromLatin1(c.menu));
    }
}

TEST_P(RightsTest, TheCacheAnswersUntilItIsCleared) {
    dm().ctx().authorityLevel = 0;
    grant("GENEL", "Kasa", {"LISTE"});
    grant("GENEL", "Kasa MENU", {"LISTE"});
    EXPECT_TRUE(HasRight("GENEL", "Kasa", '1'));
    ASSERT_TRUE(dm().DB().run("DELETE FROM USERD"));
    // The rows are gone, yet the cached answer still stands. The MENU caption was never asked
    // before the delete but still answers true, so reading the screen caption also cached its menu
    // row.
    EXPECT_TRUE(HasRight("GENEL", "Kasa", '1'));
    EXPECT_TRUE(HasRight("GENEL", "Kasa MENU", '1'));
    ClearRightsCache();
    EXPECT_FALSE(HasRight("GENEL", "Kasa", '1'));
    EXPECT_FALSE(HasRight("GENEL", "Kasa MENU", '1'));
}

TEST_P(RightsTest, EachDataModuleKeepsItsOwnRights) {
    ScriptedMessageService otherMessages;
    std::unique_ptr<TFSDM> other = openWorkstation("DESK2", &otherMessages);
    grant("GENEL", "Kasa", {"LISTE"});
    dm().ctx().authorityLevel = 0;
    other->ctx().authorityLevel = 0;
    Rights here(dm()), there(*other);
    EXPECT_TRUE(here.HasRight("GENEL", "Kasa", '1'));
    ASSERT_TRUE(dm().DB().run("DELETE FROM USERD"));
    // The other workstation's Rights held no cached answer, so it reads the table after the delete
    // and finds no row. Clearing its cache leaves this data module's cache alone, and that cache
    // still answers true.
    EXPECT_FALSE(there.HasRight("GENEL", "Kasa", '1'));
    there.ClearRightsCache();
    EXPECT_TRUE(here.HasRight("GENEL", "Kasa", '1'));
}

TEST_P(RightsTest, CodesAndCaptionsWithApostrophes) {
    dm().ctx().authorityLevel = 0;
    grant("O'NEIL", "Üye'nin Kartı", {"LISTE", "YENILE"});
    grant("O'NEIL", "Üye'nin Kartı MENU", {"SEC"});
    EXPECT_EQ(LoadRights("O'NEIL", "Üye'nin Kartı"), "13");
    EXPECT_TRUE(HasRight("O'NEIL", "Üye'nin Kartı MENU", '5'));
    EXPECT_FALSE(HasRight("O'NEIL", "Üye'nin Kartı MENU", '1'));
    // The code O matches the text of O'NEIL only up to the apostrophe and equals no stored code,
    // so at level 0 nothing is granted.
    EXPECT_FALSE(HasRight("O", "Üye'nin Kartı", '1'));
    // No message was shown, so the apostrophes caused no query error.
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_P(RightsTest, AFailedReadGrantsNothingAndIsReadAgain) {
    dm().ctx().authorityLevel = 7;
    ASSERT_TRUE(dm().DB().run("DROP TABLE USERD"));
    // With USERD dropped, the query fails: one error message is shown and the level 7 defaults are
    // not used, so nothing is granted.
    EXPECT_FALSE(HasRight("GENEL", "Kasa", '1'));
    const QStringList errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("Query Calismadi : ")) << errors.first().toStdString();
    ASSERT_TRUE(dm().DB().run("CREATE TABLE USERD (USERDID INTEGER, KODU VARCHAR(15), FORM VARCHAR(100), "
                              "LISTE SMALLINT, EKLE SMALLINT, YENILE SMALLINT, SIL SMALLINT, SEC SMALLINT, "
                              "COGALT SMALLINT, YAZDIR SMALLINT, DETAY SMALLINT, RAPOR SMALLINT)"));
    // The failed read was not cached. Once the table is back, and empty, the next call reads it
    // again and the level 7 defaults grant digit 1.
    EXPECT_TRUE(HasRight("GENEL", "Kasa", '1'));
}

TEST_P(RightsTest, DenialTextsOfOpeningAScreen) {
    // FormDeniedText keeps the Turkish letters and ModalFormDeniedText writes ASCII ones, and both
    // name the group GENEL and the caption. A non-empty permissionDeniedText in the startup
    // settings replaces either text whole. Each call also leaves its text in the context's
    // lastMessage, which is cleared before every case so a stale value cannot pass.
    const struct {
        const char* why;
        const char* ownText;
        QString (*text)(const QString& caption);
        QString expected;
    } cases[] = {
        {"screen", "", FormDeniedText,
         "GENEL Kodlu Grup veya Kullanıcının Üye Kartı Formunu Açma Yetkisi Yok"},
        {"modal screen", "", ModalFormDeniedText,
         "GENEL Kodlu Grup veya Kullanicinin Üye Kartı Formunu Acma Yetkisi Yok"},
        {"screen, own text", "Yöneticinize başvurunuz", FormDeniedText, "Yöneticinize başvurunuz"},
        {"modal screen, own text", "Yöneticinize başvurunuz", ModalFormDeniedText, "Yöneticinize başvurunuz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dm().startup().permissionDeniedText = QString::fromUtf8(c.ownText);
        dm().ctx().lastMessage.clear();
        EXPECT_EQ(c.text("Üye Kartı"), c.expected);
        EXPECT_EQ(dm().ctx().lastMessage, c.expected);
    }
}

MIRAVA_ON_BOTH_ENGINES(RightsTest);

} // namespace
