/*
 * Checks StdAdoChangeLog, which turns an add, delete or edit of a record into a change-log row and
 * writes it to the LOG table. build needs no database: from the operation, table name, columns,
 * current and old values, and workstation name and address, it returns the operation word, key,
 * per-column content and a summary of changes. record adds the user and workstation from the data
 * module context and writes the row, obeying the logging setting. kFields and member() supply one
 * fixed row shape that every test uses.
 */
#include "screens/StdAdoChangeLog.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "support/DbTest.h"

#include <QDateTime>

using namespace mirava;
using namespace mirava::test;

namespace {

using Operation = StdAdoChangeLog::Operation;

// Builds a column description with only its name and kind set.
ColumnInfo column(const QString& name, ColumnKind kind) {
    ColumnInfo info;
    info.name = name;
    info.kind = kind;
    return info;
}

const QVector<ColumnInfo> kFields{
    column("UYEID", ColumnKind::Integer),        column("ADI", ColumnKind::Text),
    column("DOGUMTARIHI", ColumnKind::DateTime), column("SIFRESI", ColumnKind::Text),
    column("TUTAR", ColumnKind::Float),          column("FOTO", ColumnKind::Blob)};

// The values line up with kFields by position. Only ADI and TUTAR vary, so the key 7 and the date
// stay fixed.
QVector<QVariant> member(const QVariant& name, const QVariant& amount) {
    return {7, name, QDate(1990, 4, 2), "gizli", amount, QByteArray("\x89PNG")};
}

// Content gives each column its name padded to twelve characters, a tab, a colon and the quoted
// value, one CRLF line per column; SIFRESI and FOTO are left out. Dates print day-first, floats
// use a comma without trailing zeros, and null prints as empty quotes. On edit, a changed column
// gains an arrow and its new value, and change collects old->new pairs, each followed by a space.
// Null turning into an empty string still counts and yields "-> ".
TEST(StdAdoChangeLogTest, EachOperationListsTheRecordOneQuotedColumnALine) {
    struct Case {
        Operation operation;
        QVector<QVariant> values;
        QVector<QVariant> old;
        QString islem;
        QString content;
        QString change;
    };
    const Case cases[] = {
        {Operation::Add,
         member("AHMET", 12.5),
         {},
         "EKLE",
         "UYEID       \t:\"7\"\r\n"
         "ADI         \t:\"AHMET\"\r\n"
         "DOGUMTARIHI \t:\"02.04.1990\"\r\n"
         "TUTAR       \t:\"12,5\"\r\n",
         ""},
        {Operation::Delete,
         member(QVariant(), 0),
         {},
         "SIL",
         "UYEID       \t:\"7\"\r\n"
         "ADI         \t:\"\"\r\n"
         "DOGUMTARIHI \t:\"02.04.1990\"\r\n"
         "TUTAR       \t:\"0\"\r\n",
         ""},
        {Operation::Edit, member("AHMET CAN", 15), member("AHMET", 12.5), "YENILE",
         "UYEID       \t:\"7\"\r\n"
         "ADI         \t:\"AHMET\"\t-->\t\"AHMET CAN\"\r\n"
         "DOGUMTARIHI \t:\"02.04.1990\"\r\n"
         "TUTAR       \t:\"12,5\"\t-->\t\"15\"\r\n",
         "AHMET->AHMET CAN 12,5->15 "},
        {Operation::Edit, member("", 12.5), member(QVariant(), 12.5), "YENILE",
         "UYEID       \t:\"7\"\r\n"
         "ADI         \t:\"\"\t-->\t\"\"\r\n"
         "DOGUMTARIHI \t:\"02.04.1990\"\r\n"
         "TUTAR       \t:\"12,5\"\r\n",
         "-> "},
        {Operation::Edit, member("AHMET", 12.5), member("AHMET", 12.5), "YENILE",
         "UYEID       \t:\"7\"\r\n"
         "ADI         \t:\"AHMET\"\r\n"
         "DOGUMTARIHI \t:\"02.04.1990\"\r\n"
         "TUTAR       \t:\"12,5\"\r\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.islem.toStdString() + " " + c.change.toStdString());
        // With an empty workstation name and address, no host line is added to the content.
        const auto row = StdAdoChangeLog::build(c.operation, "UYE", kFields, c.values, c.old, {}, {});
        EXPECT_EQ(row.operation, c.islem);
        EXPECT_EQ(row.table, "UYE");
        EXPECT_EQ(row.key, "7");
        EXPECT_EQ(row.content, c.content);
        EXPECT_EQ(row.change, c.change);
    }
}

// The host line is appended only when both name and address are non-empty. The content still
// starts with the first column in every case.
TEST(StdAdoChangeLogTest, TheWorkstationIsNamedOnlyWhenItsNameAndAddressAreKnown) {
    const QString host = "Host and IP : DESK1 10.0.0.7\r\n";
    struct Case {
        QString name;
        QString address;
        bool named;
    };
    for (const Case& c :
         {Case{"DESK1", "10.0.0.7", true}, Case{"DESK1", "", false}, Case{"", "10.0.0.7", false}}) {
        const auto row =
            StdAdoChangeLog::build(Operation::Add, "UYE", kFields, member("A", 1), {}, c.name, c.address);
        EXPECT_EQ(row.content.endsWith(host), c.named) << row.content.toStdString();
        EXPECT_TRUE(row.content.startsWith("UYEID"));
    }
}

class StdAdoChangeLogDbTest : public DbTest {
protected:
    // record copies this user and workstation from the context into the row.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"LOG"}));
        dm().ctx().User = "RESEPSIYONIST_AYSE";
        dm().ctx().computerName = "DESK1";
        dm().ctx().ipAddress = "10.0.0.7";
    }
    // USER, TABLE and LOG are reserved words, so they go through quoteIdentifier. Rows come back
    // in LOGID order.
    QueryResult logRows() {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT " + dm().DB().dialect().quoteIdentifier("USER") + ", ISLEM, " +
                                      dm().DB().dialect().quoteIdentifier("TABLE") +
                                      ", KAYITNO, DEGISIKLIK, ICERIK1, TARIH FROM " +
                                      dm().DB().dialect().quoteIdentifier("LOG") + " ORDER BY LOGID",
                                  {}, &rows));
        return rows;
    }
};

// The stored user and table names come back cut to fifteen characters, RESEPSIYONIST_A and
// UYEHAREKETLERI_. Quotes in the value are stored unchanged, the host line comes from the context,
// and the date is today's.
TEST_P(StdAdoChangeLogDbTest, ARowIsWrittenAsTheUserFromThisWorkstation) {
    StdAdoChangeLog log(dm(), dm().DB());
    ASSERT_TRUE(log.record(Operation::Edit, "UYEHAREKETLERI_ARSIV", kFields, member("O'NEIL \"X\"", 15),
                           member("AHMET", 12.5)));
    const QueryResult rows = logRows();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, 0).toString(), "RESEPSIYONIST_A");
    EXPECT_EQ(rows.value(0, 1).toString(), "YENILE");
    EXPECT_EQ(rows.value(0, 2).toString(), "UYEHAREKETLERI_");
    EXPECT_EQ(rows.value(0, 3).toString(), "7");
    EXPECT_EQ(rows.value(0, 4).toString(), "AHMET->O'NEIL \"X\" 12,5->15 ");
    EXPECT_EQ(rows.value(0, 5).toString(), "UYEID       \t:\"7\"\r\n"
                                           "ADI         \t:\"AHMET\"\t-->\t\"O'NEIL \"X\"\"\r\n"
                                           "DOGUMTARIHI \t:\"02.04.1990\"\r\n"
                                           "TUTAR       \t:\"12,5\"\t-->\t\"15\"\r\n"
                                           "Host and IP : DESK1 10.0.0.7\r\n");
    EXPECT_EQ(QueryResult::toDateTime(rows.value(0, 6)).date(), QDate::currentDate());
}

TEST_P(StdAdoChangeLogDbTest, NothingIsWrittenWhileLoggingIsOff) {
    // With logging set to 0, record still reports success but writes nothing. Setting it back to 1
    // makes the next call write one row.
    ASSERT_TRUE(WriteParam("Sistem", "Log Tutma Aktif", "0"));
    StdAdoChangeLog log(dm(), dm().DB());
    EXPECT_TRUE(log.record(Operation::Add, "UYE", kFields, member("A", 1)));
    EXPECT_EQ(logRows().rowCount(), 0);
    ASSERT_TRUE(WriteParam("Sistem", "Log Tutma Aktif", "1"));
    EXPECT_TRUE(log.record(Operation::Delete, "UYE", kFields, member("A", 1)));
    EXPECT_EQ(logRows().rowCount(), 1);
}

TEST_P(StdAdoChangeLogDbTest, AFailedWriteIsShownAndReported) {
    // Dropping LOG makes the write fail. record returns false and shows one error made of a fixed
    // prefix followed by the database's reason.
    ASSERT_TRUE(dm().DB().run("DROP TABLE " + dm().DB().dialect().quoteIdentifier("LOG")));
    StdAdoChangeLog log(dm(), dm().DB());
    EXPECT_FALSE(log.record(Operation::Add, "UYE", kFields, member("A", 1)));
    const QStringList errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Log Tutulamıyor; ")) << errors[0].toStdString();
    EXPECT_GT(errors[0].size(), QString("Log Tutulamıyor; ").size()) << "the database's reason follows";
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(StdAdoChangeLogDbTest);
