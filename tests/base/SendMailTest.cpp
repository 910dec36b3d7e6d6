/*
 * Exercises mail sending against a local SMTP sink that records each delivered message as a JSON
 * object, on both database engines. Each test first points the desk's mail parameters at the sink
 * through useSink. It then sends through SendMail, MailExportInfo::send or the command-line mail
 * command. It checks what the sink received, together with the wait and error texts that the
 * scripted message service collected. The tests also cover three more things: the server password
 * is sealed after its first clear use, a refused login or an unopenable sealed password is
 * reported and nothing is sent, and the command gives set exit codes for bad arguments.
 */
#include "messaging/SendMail.h"
#include "foundation/MiravaError.h"
#include "foundation/SecretBox.h"
#include "messaging/MailExportInfo.h"

#include "support/DbTest.h"
#include "support/ProgramRun.h"
#include "support/SmtpSink.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace mirava;
using namespace mirava::test;

namespace {

// Parameter under the MailServer section that holds the server password; storedPassword reads it
// back raw.
const QString kPasswordKey = QStringLiteral("Mail Server Password");

class SendMailTest : public DbTest {
protected:
    // A failed setup stops the test with the sink's own reason, since every later send would
    // otherwise fail for an unrelated cause.
    void useSink(const SmtpSink& sink, const QString& user = {}, const QString& password = {}) {
        ASSERT_TRUE(sink.configureDesk(user, password)) << sink.failure().toStdString();
    }
    // Returns the stored value as it is, sealed or clear; an absent parameter leaves the result
    // empty.
    QString storedPassword() {
        QString stored;
        dm().params().find("MailServer", kPasswordKey, stored);
        return stored;
    }
};

TEST_P(SendMailTest, SendsWithTheStoredSettingsAndSealsAPasswordTypedInTheClear) {
    SmtpSink sink("kasa", "Gizli-Şifre-1");
    useSink(sink, "kasa", "Gizli-Şifre-1");
    ASSERT_EQ(storedPassword(), "Gizli-Şifre-1");

    // The two semicolon-separated recipients arrive as two RCPT addresses, and the two body lines
    // are joined with CRLF. The final true and 1 are the same arguments the refusal test varies.
    EXPECT_TRUE(SendMail("uye@example.test; muhasebe@example.test", "Ödeme hatırlatması", "yok",
                         {"Sayın üyemiz,", "ödemeniz gecikmiştir."}, true, 1));
    const QList<QJsonObject> got = sink.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0]["rcptTos"].toArray(), QJsonArray({"uye@example.test", "muhasebe@example.test"}));
    EXPECT_EQ(got[0]["subject"].toString(), "Ödeme hatırlatması");
    EXPECT_EQ(got[0]["from"].toString(), "Mirava Kasa <kasa@mirava.test>");
    EXPECT_EQ(got[0]["body"].toString().trimmed(), "Sayın üyemiz,\r\nödemeniz gecikmiştir.");
    // The Wait texts are the progress steps in their order, so a reordering or a missing step
    // fails here.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Wait),
              QStringList({"Mail Gönderimi Başlıyor.", "Sunucuya bağlanılıyor.", "Sunucuya bağlandı.",
                           "Mesaj Gönderiliyor.", "Mesaj Gönderildi."}));

    // Sending replaced the clear value it had read with a sealed one that only this desk's secrets
    // can open.
    const QString sealed = storedPassword();
    EXPECT_TRUE(SecretBox::isSealed(sealed)) << sealed.toStdString();
    EXPECT_FALSE(sealed.contains("Gizli"));
    EXPECT_EQ(dm().secrets().open(sealed), std::optional<QString>("Gizli-Şifre-1"));
    // Read sealed, the password still logs in.
    ClearParamCache();
    // ClearParamCache forces the parameter to be read from the database again, so this send logs
    // in through the sealed value and not a cached clear one.
    EXPECT_TRUE(SendMail("uye@example.test", "İkinci", "ikinci mesaj", {}, true, 2));
    EXPECT_EQ(sink.messages().size(), 2);
    // On none of these paths may the clear password reach the error log.
    EXPECT_FALSE(errorLogText().contains("Gizli-Şifre-1"));
}

// The boolean argument before the number chooses the failure path: true raises a MiravaError, and
// false shows the error and returns false.
TEST_P(SendMailTest, ARefusedLoginIsRaisedOrShownAsAskedAndNothingIsSent) {
    SmtpSink sink("kasa", "doğru");
    useSink(sink, "kasa", "yanlış");
    try {
        SendMail("uye@example.test", "Deneme", "metin", {}, true, 1);
        ADD_FAILURE() << "a refused login was taken for a sent mail";
    } catch (const MiravaError& e) {
        EXPECT_TRUE(e.text().startsWith("Mail Gönderilemedi. Nedeni: ")) << e.text().toStdString();
        // 535 is the SMTP reply for rejected authentication, so the server's answer is carried
        // into the raised text.
        EXPECT_TRUE(e.text().contains("535")) << e.text().toStdString();
    }
    // Raising must not also show the error.
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty());

    // With false, the same refusal is shown exactly once, and the final success step is never
    // reached.
    EXPECT_FALSE(SendMail("uye@example.test", "Deneme", "metin", {}, false, 1));
    const QStringList shown = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Mail Gönderilemedi. Nedeni: ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("535")) << shown[0].toStdString();
    EXPECT_FALSE(messages().texts(ScriptedMessageService::Wait).contains("Mesaj Gönderildi."));
    EXPECT_TRUE(sink.messages().isEmpty());
}

// A sealed password that cannot be opened must stop the send with a reason, not log in with an
// empty password.
TEST_P(SendMailTest, APasswordSealedUnderAnotherKeyIsReportedNotSentEmpty) {
    SmtpSink sink("kasa", "doğru");
    useSink(sink, "kasa");
    // Sealed on another desk, whose key this one does not hold.
    const QTemporaryDir otherDesk;
    ASSERT_TRUE(
        WriteParam("MailServer", kPasswordKey, SecretBox(otherDesk.filePath("Mirava.key")).seal("doğru")));
    EXPECT_FALSE(SendMail("uye@example.test", "Deneme", "metin", {}, false, 1));
    const QStringList shown = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Mail Gönderilemedi. Nedeni: ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("anahtar")) << shown[0].toStdString();
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_P(SendMailTest, AReportMailTakesTheScriptsValuesAndForgetsThemOnceSent) {
    SmtpSink sink;
    useSink(sink);
    // The export path is the EXPORT subfolder, the report name, the time as hh_mm_ss and .pdf, so
    // 09:05:07 gives F401.fr3_09_05_07.pdf.
    const QString pdf = MailExportInfo::exportFilePath(dm(), "F401.fr3", QTime(9, 5, 7));
    EXPECT_EQ(pdf, dm().folder().subFolder("EXPORT") + "F401.fr3_09_05_07.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4 üye listesi") > 0);
    file.close();
    // The subject is expected to come from this parameter, because neither the script nor the
    // source supplies one here.
    ASSERT_TRUE(WriteParam("EMail Export", "Standart Konu Bilgisi", "Aylık liste"));

    MailExportInfo info;
    // Arguments are recipient, subject, sender address and sender name; a "." leaves that value to
    // the source or the settings.
    info.SetMailExportInfo(".", ".", "rapor@mirava.test", "Rapor Servisi");
    // Here the source's third field, not its fourth, becomes the recipient.
    const MailExportSource source{"Üye Listesi", "", "ikinci@example.test", "varsayilan@example.test"};
    EXPECT_TRUE(info.send(dm(), source, pdf, true));
    const QList<QJsonObject> got = sink.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0]["rcptTos"].toArray(), QJsonArray({"ikinci@example.test"}));
    EXPECT_EQ(got[0]["subject"].toString(), "Aylık liste");
    EXPECT_EQ(got[0]["from"].toString(), "Rapor Servisi <rapor@mirava.test>");
    ASSERT_EQ(got[0]["attachments"].toArray().size(), 1);
    // The sink keeps attachments base64-encoded, so decoding must give the written bytes back
    // unchanged.
    EXPECT_EQ(QByteArray::fromBase64(got[0]["attachments"][0]["data"].toString().toLatin1()),
              QByteArray("%PDF-1.4 üye listesi"));
    // A successful send clears the sender values the script set, so a later report falls back to
    // the defaults.
    EXPECT_EQ(info.senderAddress(), "");
    EXPECT_EQ(info.senderName(), "");

    // A mail that did not go keeps what the script set for another try.
    info.SetMailExportInfo("bozuk adres", "Konu", ".", ".");
    // The bad address makes the send fail without reaching the sink, and the recipient the script
    // set survives for a retry.
    EXPECT_FALSE(info.send(dm(), source, pdf, false));
    EXPECT_EQ(info.recipient(source), "bozuk adres");
    EXPECT_EQ(sink.messages().size(), 1);
}

// The program runs as a separate process whose home is the test desk, so it reads the same mail
// parameters.
TEST_P(SendMailTest, TheMailCommandSendsForScripts) {
    SmtpSink sink;
    useSink(sink);
    const QString attachment = home() + "/ek.txt";
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("ek dosya") > 0);
    file.close();

    const ProgramRun sent =
        ProgramRun::mirava({"--home", home(), "mail", "send", "--to", "uye@example.test", "--subject",
                            "Gece işi raporu", "--body", "Tamamlandı.", "--attach", attachment});
    ASSERT_EQ(sent.status, 0) << sent.err.toStdString();
    // On success, standard output carries only the final progress text.
    EXPECT_EQ(sent.out, "Mesaj Gönderildi.\n");
    const QList<QJsonObject> got = sink.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0]["subject"].toString(), "Gece işi raporu");
    EXPECT_EQ(got[0]["attachments"].toArray().size(), 1);

    // Usage mistakes exit with 2; a missing attachment or a failed send exits with 1. Every
    // refusal is written to standard error with the program prefix, and the expected text is
    // matched within it.
    const struct {
        QStringList args;
        int status;
        const char* inErr;
    } refused[] = {
        {{"send", "--to", "uye@example.test"}, 2, "usage"},
        {{"send", "--subject", "x"}, 2, "usage"},
        {{"post", "--to", "uye@example.test", "--subject", "x"}, 2, "usage"},
        {{"send", "--to", "uye@example.test", "--subject", "x", "--attach", home() + "/yok.pdf"},
         1,
         "yok.pdf"},
        {{"send", "--to", "uye example", "--subject", "x"}, 1, "Mail Gönderilemedi. Nedeni: "},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const ProgramRun run = ProgramRun::mirava(QStringList{"--home", home(), "mail"} + r.args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_TRUE(run.err.startsWith("mirava: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.inErr))) << run.err.toStdString();
    }
    // None of the refused runs reached the sink.
    EXPECT_EQ(sink.messages().size(), 1);
}

MIRAVA_ON_BOTH_ENGINES(SendMailTest);

} // namespace
