/*
 * Checks SupportFileUpdate, which keeps report templates and other support files in local
 * subfolders in step with an HTTP update server. The server address is the 'Guncelleme Sunucusu
 * Adresi' parameter. update() compares a version with the one recorded under 'Rapor Versiyon' and
 * fetches only when the file is missing or the recorded version differs; fetch() downloads without
 * that check, and send() uploads with PUT. A LocalHttpServer serves scripted replies and records
 * the paths requested, so each test checks both the files on disk and the requests made.
 */
#include "reports/SupportFileUpdate.h"
#include "foundation/SecretBox.h"

#include "support/DbTest.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

using Outcome = SupportFileUpdate::Outcome;

class SupportFileUpdateTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Sets the server address before every test; a test may overwrite it later.
        ASSERT_TRUE(WriteParam("ftp", "Guncelleme Sunucusu Adresi", server.baseUrl() + "/mirava/"));
    }
    QString localFile(const QString& folder, const QString& name) {
        return dm().folder().subFolder(folder) + name;
    }
    void writeLocal(const QString& folder, const QString& name, const QByteArray& content) {
        QFile file(localFile(folder, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    // Returns '<missing>' instead of empty content, so a missing file can be told apart from an
    // empty one.
    QByteArray readLocal(const QString& folder, const QString& name) {
        QFile file(localFile(folder, name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString recordedVersion(const QString& name) {
        QString version;
        return dm().params().find("Rapor Versiyon", name, version) ? version : QStringLiteral("<none>");
    }

    LocalHttpServer server;
};

TEST_P(SupportFileUpdateTest, FetchesWhatIsMissingOrOfAnotherVersionAndOnlyThat) {
    // The name's non-ASCII letter and space are percent-encoded in the request path.
    server.serve("/mirava/FR3/%C3%9CYE%20KART.FR3", 200, "yeni şablon");
    server.serve("/mirava/EXPORT/KKTCMBKurAl.xtr", 200, "yeni dönüşüm");

    // An equal version keeps the file and makes no request. With no version recorded yet, an
    // existing file is kept and the given version is recorded. A part after ';' is dropped from
    // the file name. Every case ends with version 1.0 recorded.
    const struct {
        const char* what;
        QString folder;
        QString name;
        QByteArray local; // empty: no local file
        QString recorded; // empty: no version recorded
        Outcome outcome;
        QByteArray after;
        QStringList requested;
    } cases[] = {
        {"missing file",
         "FR3",
         "ÜYE KART.FR3",
         "",
         "",
         Outcome::Fetched,
         "yeni şablon",
         {"/mirava/FR3/%C3%9CYE%20KART.FR3"}},
        {"same version", "FR3", "ÜYE KART.FR3", "yerel", "1.0", Outcome::UpToDate, "yerel", {}},
        {"other version",
         "FR3",
         "ÜYE KART.FR3",
         "yerel",
         "0.9",
         Outcome::Fetched,
         "yeni şablon",
         {"/mirava/FR3/%C3%9CYE%20KART.FR3"}},
        {"no version recorded yet", "EXPORT", "KKTCMBKurAl.xtr", "yerel", "", Outcome::UpToDate, "yerel", {}},
        {"name with a ';' part",
         "EXPORT",
         "KKTCMBKurAl.xtr;1",
         "yerel",
         "0.9",
         Outcome::Fetched,
         "yeni dönüşüm",
         {"/mirava/EXPORT/KKTCMBKurAl.xtr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The local file name is the part before any ';', so 'KKTCMBKurAl.xtr;1' becomes
        // 'KKTCMBKurAl.xtr'.
        const QString file = c.name.section(';', 0, 0);
        QFile::remove(localFile(c.folder, file));
        if (!c.local.isEmpty())
            writeLocal(c.folder, file, c.local);
        // Clears every recorded version and the parameter cache, so each case sees only the value
        // it writes itself.
        ASSERT_TRUE(dm().DB().run("DELETE FROM CONFIG WHERE SECTIONSTR = ?", {"Rapor Versiyon"}));
        ClearParamCache();
        if (!c.recorded.isEmpty()) {
            ASSERT_TRUE(WriteParam("Rapor Versiyon", file, c.recorded));
        }
        // Remembers the earlier requests, so only those made by this case are compared.
        const QStringList before = server.requestedPaths();

        const SupportFileUpdate::Result result = SupportFileUpdate(dm()).update(c.folder, c.name, "1.0");
        EXPECT_EQ(result.outcome, c.outcome) << result.message.toStdString();
        EXPECT_EQ(readLocal(c.folder, file), c.after);
        EXPECT_EQ(server.requestedPaths().mid(before.size()), c.requested);
        EXPECT_EQ(recordedVersion(file), "1.0");
    }
}

TEST_P(SupportFileUpdateTest, AFailedFetchKeepsTheOldFileAndSaysWhy) {
    // A 500 reply fails with a message naming the file and the status. The old content stays, no
    // other file appears in the folder, and version 0.9 stays recorded.
    server.serve("/mirava/FR3/F401.fr3", 500, "sunucu hatası");
    writeLocal("FR3", "F401.fr3", "eski şablon");
    ASSERT_TRUE(WriteParam("Rapor Versiyon", "F401.fr3", "0.9"));

    const SupportFileUpdate::Result result = SupportFileUpdate(dm()).update("FR3", "F401.fr3", "1.0");
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(result.message.contains("F401.fr3")) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains("500")) << result.message.toStdString();
    EXPECT_EQ(readLocal("FR3", "F401.fr3"), "eski şablon");
    EXPECT_EQ(QDir(dm().folder().subFolder("FR3")).entryList(QDir::Files), QStringList({"F401.fr3"}));
    // Not recorded as current, so the next use tries again.
    EXPECT_EQ(recordedVersion("F401.fr3"), "0.9");

    // Port 1 on the loopback address serves as an address with nothing listening, so fetch() fails
    // without any reply.
    WriteParam("ftp", "Guncelleme Sunucusu Adresi", "http://127.0.0.1:1");
    const SupportFileUpdate::Result unreachable = SupportFileUpdate(dm()).fetch("FR3", "F401.fr3");
    EXPECT_EQ(unreachable.outcome, Outcome::Failed);
    EXPECT_FALSE(unreachable.message.isEmpty());
    EXPECT_EQ(readLocal("FR3", "F401.fr3"), "eski şablon");
}

TEST_P(SupportFileUpdateTest, WithoutAnAddressOrWithTheUpdateOffNothingIsFetched) {
    server.serve("/mirava/FR3/F401.fr3", 200, "yeni");
    // An empty address and the automatic-update switch set to '0' each make update() report
    // UpToDate with no message. No file is written, no version is recorded and no request is sent.
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "update off" : "no address");
        ASSERT_TRUE(WriteParam("ftp", "Guncelleme Sunucusu Adresi", off ? server.baseUrl() : QString()));
        ASSERT_TRUE(WriteParam("ftp", "Raporlari Otomatik ftp sitesinden guncelle", off ? "0" : "1"));
        const SupportFileUpdate::Result result = SupportFileUpdate(dm()).update("FR3", "F401.fr3", "1.0");
        EXPECT_EQ(result.outcome, Outcome::UpToDate);
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_FALSE(QFile::exists(localFile("FR3", "F401.fr3")));
        EXPECT_EQ(recordedVersion("F401.fr3"), "<none>");
    }
    EXPECT_TRUE(server.requestedPaths().isEmpty());
}

TEST_P(SupportFileUpdateTest, NamesThatLeaveTheirFolderAreRefused) {
    server.serve("/kacak.fr3", 200, "dışarıdan");
    const QString outside = QDir(home()).absoluteFilePath("../kacak.fr3");
    QFile::remove(outside);
    // Each case tries to leave the subfolder: '..' with either slash, an absolute path, a folder
    // climbing out, a drive prefix, or an empty name. All three calls fail with 'Geçersiz dosya
    // adı' before any request is made, and no file appears outside home().
    const struct {
        QString folder;
        QString name;
    } cases[] = {
        {"FR3", "../kacak.fr3"},    {"FR3", "..\\kacak.fr3"},
        {"FR3", outside},           {"FR3", ".."},
        {"FR3/../..", "kacak.fr3"}, {QDir(home()).absoluteFilePath(".."), "kacak.fr3"},
        {"FR3", "C:kacak.fr3"},     {"FR3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.folder + " | " + c.name).toStdString());
        SupportFileUpdate update(dm());
        for (const SupportFileUpdate::Result& result :
             {update.update(c.folder, c.name, "1.0"), update.fetch(c.folder, c.name),
              update.send(c.folder, c.name)}) {
            EXPECT_EQ(result.outcome, Outcome::Failed);
            EXPECT_TRUE(result.message.startsWith("Geçersiz dosya adı")) << result.message.toStdString();
        }
    }
    EXPECT_TRUE(server.requestedPaths().isEmpty());
    EXPECT_FALSE(QFile::exists(outside));
}

TEST_P(SupportFileUpdateTest, SendingPutsTheFileWithTheSealedAccessCode) {
    server.serve("/mirava/RPRTSR/TFUyeKart/Liste%201.fr3", 201, "");
    writeLocal("RPRTSR/TFUyeKart", "Liste 1.fr3", "şablon içeriği");
    ASSERT_TRUE(WriteParam("ftp", "Guncelleme Sunucusu Yukleme Kodu", "yükleme-42"));

    // The folder is given with backslashes and still reaches the server as RPRTSR/TFUyeKart.
    const SupportFileUpdate::Result result = SupportFileUpdate(dm()).send("RPRTSR\\TFUyeKart", "Liste 1.fr3");
    EXPECT_EQ(result.outcome, Outcome::Sent) << result.message.toStdString();
    EXPECT_EQ(server.requestedPaths(), QStringList({"/mirava/RPRTSR/TFUyeKart/Liste%201.fr3"}));
    EXPECT_EQ(server.lastRequestMethod(), "PUT");
    EXPECT_EQ(server.lastRequestBody(), QByteArray("şablon içeriği"));
    // The upload code parameter is sent as the x-mirava-upload-code header, and after the send it
    // is found sealed in the parameter store.
    EXPECT_EQ(server.lastRequestHeaders().value("x-mirava-upload-code"), QByteArray("yükleme-42"));
    QString stored;
    ASSERT_TRUE(dm().params().find("ftp", "Guncelleme Sunucusu Yukleme Kodu", stored));
    EXPECT_TRUE(SecretBox::isSealed(stored)) << stored.toStdString();

    // A 403 reply fails the send and puts the status in its message.
    server.serve("/mirava/RPRTSR/TFUyeKart/Liste%201.fr3", 403, "kod yanlış");
    const SupportFileUpdate::Result refused = SupportFileUpdate(dm()).send("RPRTSR/TFUyeKart", "Liste 1.fr3");
    EXPECT_EQ(refused.outcome, Outcome::Failed);
    EXPECT_TRUE(refused.message.contains("403")) << refused.message.toStdString();
}

MIRAVA_ON_BOTH_ENGINES(SupportFileUpdateTest);

} // namespace
