/*
 * Tests ErrorLog, which appends errors to ErrorLog.Txt inside the folder it is given. The file is
 * INI-shaped: one [dd.MM.yyyy] section per day, keys made of time and user, and CRLF line ends.
 * The fixture gives each test a fresh temporary directory with the log rooted in its Errors
 * subfolder. Files are checked both as raw text and through IniFile, to show each message survives
 * parsing. The last two tests put a directory where the log should be, which forces the open to
 * fail, and check that the blocker is renamed aside with the day's date and a fresh log is
 * written.
 */
#include "foundation/ErrorLog.h"
#include "foundation/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// dir is declared before log, so it is built first and its path exists when log is initialised.
// Swapping the two members would make log read the path of a directory object not yet constructed.
class ErrorLogTest : public ::testing::Test {
protected:
    QString logPath() const { return folder() + "/ErrorLog.Txt"; }
    QString folder() const { return dir.path() + "/Errors"; }

    // Returns a placeholder instead of failing, so an assertion on the content shows plainly that
    // the file was missing.
    static QString readText(const QString& filePath) {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        return QString::fromUtf8(file.readAll());
    }

    // Uses EXPECT rather than ASSERT because the helper returns a value. A failed load is
    // recorded, and the unloaded ini is still returned.
    static IniFile loaded(const QString& filePath) {
        IniFile ini(filePath);
        EXPECT_TRUE(ini.load()) << filePath.toStdString();
        return ini;
    }

    QTemporaryDir dir;
    ErrorLog log{dir.path() + "/Errors"};
};

const QDateTime kMorning(QDate(2026, 12, 16), QTime(9, 5, 7));
const QDateTime kEvening(QDate(2026, 12, 16), QTime(21, 40, 0));
const QDateTime kNextDay(QDate(2026, 12, 17), QTime(0, 0, 1));

// A section header is written only when the day changes: the two entries on the 16th share one
// header, and the entry on the 17th opens a new one. A newline in a message becomes a space, so
// each entry stays on one line. The key is "time : user" and the value is everything after the
// first "=", which keeps "ÜYE=12" in the value.
TEST_F(ErrorLogTest, OneSectionPerDayWithTimeAndUserAsKey) {
    EXPECT_EQ(log.filePath(), logPath());
    ASSERT_TRUE(log.append("ADMIN", "Bağlantı koptu", kMorning));
    ASSERT_TRUE(log.append("Ayşe", "Kayıt kilitli: ÜYE=12", kEvening));
    ASSERT_TRUE(log.append("ADMIN", "Satır 1\nSatır 2", kNextDay));

    EXPECT_EQ(readText(logPath()), QString::fromUtf8("[16.12.2026]\r\n"
                                                     "09:05:07 : ADMIN=Bağlantı koptu\r\n"
                                                     "21:40:00 : Ayşe=Kayıt kilitli: ÜYE=12\r\n"
                                                     "[17.12.2026]\r\n"
                                                     "00:00:01 : ADMIN=Satır 1 Satır 2\r\n"));
    // Read back as INI text, every message is whole, "=" inside a message included.
    const IniFile ini = loaded(logPath());
    EXPECT_EQ(ini.sections(), QStringList({"16.12.2026", "17.12.2026"}));
    EXPECT_EQ(ini.value("16.12.2026", "21:40:00 : Ayşe"), QString::fromUtf8("Kayıt kilitli: ÜYE=12"));
}

// Three ADMIN messages and one KASA message in the same second must give four distinct keys. Only
// the time prefix of each key is checked, plus the order of the values. The plain key "09:05:07 :
// ADMIN" must hold the first message, so later duplicates end up under other keys.
TEST_F(ErrorLogTest, ErrorsInTheSameSecondAreAllKept) {
    const QStringList messages{"birinci hata", "ikinci hata", "üçüncü hata"};
    for (const QString& message : messages)
        ASSERT_TRUE(log.append("ADMIN", message, kMorning));
    // Same second, another user: a key of its own anyway.
    ASSERT_TRUE(log.append("KASA", "kasa hatası", kMorning));

    const IniFile ini = loaded(logPath());
    const QStringList keys = ini.keys("16.12.2026");
    ASSERT_EQ(keys.size(), 4) << readText(logPath()).toStdString();
    QStringList stored;
    for (const QString& key : keys) {
        EXPECT_TRUE(key.startsWith("09:05:07 : ")) << key.toStdString();
        stored.append(ini.value("16.12.2026", key));
    }
    EXPECT_EQ(stored, messages + QStringList{"kasa hatası"});
    EXPECT_EQ(ini.value("16.12.2026", "09:05:07 : ADMIN"), "birinci hata");
    EXPECT_EQ(ini.value("16.12.2026", "09:05:07 : KASA"), QString::fromUtf8("kasa hatası"));
}

// The item in the way is renamed with the day of the failing entry (16.12.2026, from kEvening) and
// keeps its contents. The error that hit the failure becomes the first entry of the new file.
TEST_F(ErrorLogTest, UnwritableLogIsMovedAsideAndTheErrorStartsAFreshOne) {
    // A directory in the log's place cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    QFile marker(logPath() + "/eski.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    EXPECT_TRUE(log.append("ADMIN", "Disk dolu", kEvening));

    const QString aside = folder() + "/16.12.2026ErrorLog.Txt";
    EXPECT_TRUE(QFileInfo(aside).isDir()) << aside.toStdString();
    EXPECT_TRUE(QFile::exists(aside + "/eski.txt"));
    ASSERT_TRUE(QFileInfo(logPath()).isFile());
    EXPECT_EQ(readText(logPath()), "[16.12.2026]\r\n21:40:00 : ADMIN=Disk dolu\r\n");

    // The fresh log goes on as usual.
    EXPECT_TRUE(log.append("ADMIN", "Sonraki", kNextDay));
    EXPECT_EQ(loaded(logPath()).value("17.12.2026", "00:00:01 : ADMIN"), "Sonraki");
}

// Three failures on one day must not overwrite each other: the second and third names add _2 and
// _3 before "ErrorLog.Txt".
TEST_F(ErrorLogTest, EveryLogMovedAsideTheSameDayIsKept) {
    const QStringList asideNames{"16.12.2026ErrorLog.Txt", "16.12.2026_2ErrorLog.Txt",
                                 "16.12.2026_3ErrorLog.Txt"};
    for (int n = 0; n < asideNames.size(); ++n) {
        // Each time the log's place is taken by a directory holding its own evidence.
        ASSERT_TRUE(QDir().mkpath(logPath()));
        QFile evidence(logPath() + QStringLiteral("/kanit%1.txt").arg(n));
        ASSERT_TRUE(evidence.open(QIODevice::WriteOnly));
        evidence.close();
        ASSERT_TRUE(log.append("ADMIN", QStringLiteral("Hata %1").arg(n), kEvening));
        // Deletes the fresh log file so the next round's mkpath can put a directory in its place
        // again.
        QFile::remove(logPath());
    }
    for (int n = 0; n < asideNames.size(); ++n) {
        SCOPED_TRACE(asideNames[n].toStdString());
        EXPECT_TRUE(QFile::exists(folder() + "/" + asideNames[n] + QStringLiteral("/kanit%1.txt").arg(n)));
    }
}

} // namespace
