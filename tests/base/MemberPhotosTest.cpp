/*
 * Checks MemberPhotos against UYEFOTO on a real database. It covers a first store inserting photo
 * 1 and later stores overwriting it, and which row counts as first when several compete. It also
 * covers refusing members missing from UYEKART, and two workstations storing the same members at
 * once. SetUp leaves members 7 and 8 with no photos. addPhoto writes rows straight to the table so
 * a test can lay out numbered, unnumbered and duplicate rows, and storedPicture reads one back to
 * show which rows a store left untouched.
 */
#include "members/MemberPhotos.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"

#include <QThread>
#include <latch>
#include <vector>

using namespace mirava;
using namespace mirava::test;

namespace {

// Bytes a text column would mangle: a JPEG start, a zero byte and bytes above 127.
QByteArray picture(char mark) {
    // Gives 307 bytes: the 5-byte head, 300 copies of mark and the 2-byte tail, so pictures with
    // different marks differ only in the middle and compare equal only if every byte came back as
    // written.
    return QByteArray("\xFF\xD8\xFF\x00\x80", 5) + QByteArray(300, mark) + QByteArray("\xFF\xD9", 2);
}

class MemberPhotosTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "UYEFOTO"}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI) VALUES (7, 'Ali'), (8, 'Banu')"));
    }

    // fotono is a QVariant so a null FOTONO can be written, and nothing stops two rows of one
    // member sharing a number, which the ordering test needs.
    void addPhoto(int uyeid, const QVariant& fotono, const QByteArray& bytes) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEFOTO (UYEID, FOTONO, HFOTO) VALUES (?, ?, ?)",
                                  {uyeid, fotono, bytes}));
    }
    QByteArray storedPicture(const QString& condition) {
        QueryResult rows;
        // The condition is pasted into the statement, so only fixed test text is passed; EXPECT is
        // used because gtest's ASSERT macros cannot appear in a function that returns a value.
        EXPECT_TRUE(dm().DB().run("SELECT HFOTO FROM UYEFOTO WHERE " + condition, {}, &rows));
        EXPECT_EQ(rows.rowCount(), 1) << condition.toStdString();
        return rows.value(0, 0).toByteArray();
    }
};

TEST_P(MemberPhotosTest, FirstStoreInsertsPhotoOneAndLaterStoresReplaceIt) {
    MemberPhotos photos(dm().DB());
    EXPECT_TRUE(photos.firstPhoto(7).isEmpty());
    ASSERT_TRUE(photos.storeFirstPhoto(7, picture('a'))) << photos.lastError().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEFOTO WHERE UYEID = 7 AND FOTONO = 1"), 1);
    EXPECT_EQ(photos.firstPhoto(7), picture('a'));
    ASSERT_TRUE(photos.storeFirstPhoto(7, picture('b')));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEFOTO"), 1);
    EXPECT_EQ(photos.firstPhoto(7), picture('b'));
    EXPECT_TRUE(photos.firstPhoto(8).isEmpty());
}

TEST_P(MemberPhotosTest, TheFirstPhotoIsTheLowestNumberThenTheFirstRow) {
    // The rows go in as unnumbered 'n', number 3 'c', then two rows numbered 2 with 'b' before
    // 'x'; the first photo is 'b', the lowest number and the earlier of its two rows.
    addPhoto(7, QVariant(), picture('n'));
    addPhoto(7, 3, picture('c'));
    addPhoto(7, 2, picture('b'));
    addPhoto(7, 2, picture('x'));
    addPhoto(8, 1, picture('o'));
    MemberPhotos photos(dm().DB());
    EXPECT_EQ(photos.firstPhoto(7), picture('b'));
    // Storing 'z' overwrites only that chosen row: the unnumbered row, row 3 and the other row
    // numbered 2 keep their bytes.
    ASSERT_TRUE(photos.storeFirstPhoto(7, picture('z')));
    EXPECT_EQ(storedPicture("UYEID = 7 AND FOTONO IS NULL"), picture('n'));
    EXPECT_EQ(storedPicture("UYEID = 7 AND FOTONO = 3"), picture('c'));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEFOTO WHERE UYEID = 7 AND FOTONO = 2"), 2);
    EXPECT_EQ(photos.firstPhoto(7), picture('z'));
    EXPECT_EQ(photos.firstPhoto(8), picture('o'));
    // Only unnumbered rows left: the first of them is the photo.
    ASSERT_TRUE(dm().DB().run("DELETE FROM UYEFOTO WHERE FOTONO IS NOT NULL"));
    addPhoto(7, QVariant(), picture('m'));
    // 'n' was written before 'm', so among unnumbered rows the earlier one counts as first.
    EXPECT_EQ(photos.firstPhoto(7), picture('n'));
}

TEST_P(MemberPhotosTest, AMemberThatIsNotSavedGetsNoPhoto) {
    MemberPhotos photos(dm().DB());
    for (int uyeid : {0, 99, -7}) {
        SCOPED_TRACE(uyeid);
        try {
            photos.storeFirstPhoto(uyeid, picture('a'));
            ADD_FAILURE() << "stored";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), "Üye Kartını Kaydetmeden İşlem Yapamazsınız");
        }
        EXPECT_THROW(photos.requireSavedMember(uyeid), MiravaError);
    }
    EXPECT_TRUE(photos.requireSavedMember(7));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEFOTO"), 0);
    // The refusal leaves no transaction open: the next store works.
    EXPECT_TRUE(photos.storeFirstPhoto(7, picture('a')));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEFOTO"), 1);
}

// Two threads, each on its own workstation, store 'a' and 'b' for the same 60 members; there must
// be no failures, exactly one row per member, and each stored photo a whole picture from one desk.
TEST_P(MemberPhotosTest, TwoDesksStoringAMembersFirstPhotoAtOnceLeaveOnePhoto) {
    constexpr int kMembers = 60;
    for (int uyeid = 100; uyeid < 100 + kMembers; ++uyeid)
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI) VALUES (?, 'Uye')", {uyeid}));
    std::vector<QString> failures(2);
    // Both desks are connected before either stores, so they meet on every member.
    std::latch connected(2);
    std::vector<std::unique_ptr<QThread>> desks;
    for (int desk = 0; desk < 2; ++desk) {
        // failures is shared, but each thread writes only its own slot, so no lock is needed.
        desks.emplace_back(QThread::create([this, desk, &failures, &connected] {
            ScriptedMessageService quiet;
            auto ws = openWorkstation(QStringLiteral("DESK%1").arg(desk), &quiet);
            MemberPhotos photos(ws->DB());
            // Blocks until both threads have opened their workstations, so neither runs through
            // its loop before the other is ready.
            connected.arrive_and_wait();
            for (int uyeid = 100; uyeid < 100 + kMembers; ++uyeid) {
                if (!photos.storeFirstPhoto(uyeid, picture(char('a' + desk))))
                    failures[desk] += photos.lastError() + "\n";
            }
        }));
    }
    for (auto& desk : desks)
        desk->start();
    for (auto& desk : desks)
        ASSERT_TRUE(desk->wait());
    EXPECT_EQ(failures[0] + failures[1], "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEFOTO"), kMembers);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT UYEID) FROM UYEFOTO"), kMembers);
    MemberPhotos photos(dm().DB());
    for (int uyeid = 100; uyeid < 100 + kMembers; ++uyeid) {
        const QByteArray stored = photos.firstPhoto(uyeid);
        EXPECT_TRUE(stored == picture('a') || stored == picture('b')) << uyeid;
    }
}

MIRAVA_ON_BOTH_ENGINES(MemberPhotosTest);

} // namespace
