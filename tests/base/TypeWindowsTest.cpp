/*
 * Checks that TypeWindows reads the entry windows of one type and that describe turns each window
 * into text. The rows mix a type 2 and a type 3, a NULL date and an empty day list.
 */
#include "entry/TypeWindows.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class TypeWindowsTest : public DbTest {};

TEST_P(TypeWindowsTest, ListsTheWindowsOfOneTypeByDate) {
    // Three of the four rows belong to type 2. The three date parameters bind to the first three
    // rows in order, and row 4 has a NULL date.
    ASSERT_TRUE(applyTables({"KRUYEGIRIS_IZIN"}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEGIRIS_IZIN (ID, TARIH, UTIPIID, GUNLER, BSAAT, SSAAT) VALUES "
                              "(1, ?, 2, '5;6', '09:00', '18:00'), (2, ?, 2, '0;1;2;3;4', '06:00', '12:00'), "
                              "(3, ?, 3, '0', '10:00', '11:00'), (4, NULL, 2, '', '07:00', '08:00')",
                              {QDate(2025, 3, 1), QDate(2024, 1, 1), QDate(2024, 1, 1)}));
    TypeWindows windows(dm().DB());
    const auto read = windows.read(2);
    ASSERT_TRUE(read) << windows.lastError().toStdString();
    QStringList described;
    for (const EntryWindow& window : *read)
        described << TypeWindows::describe(window);
    // Rows without a date sort first on one engine and last on the other: compare as a set.
    described.sort();
    // The day numbers read from 0 as Monday ('5;6' gives "C.Tesi, Paz"). An empty day list reads
    // "Seçilmedi", and a row with no date gets no "tarihinden" part.
    EXPECT_EQ(described, (QStringList{"C.Tesi, Paz 09:00-18:00 (01.03.2025 tarihinden)",
                                      "Pzt, Sal, Çar, Per, Cum 06:00-12:00 (01.01.2024 tarihinden)",
                                      "Seçilmedi 07:00-08:00"}));
    // A type with no rows gives an empty list, not a failure.
    EXPECT_TRUE(windows.read(9)->isEmpty());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(TypeWindowsTest);
