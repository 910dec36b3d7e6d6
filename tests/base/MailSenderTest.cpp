/*
 * Tests MailSender against SmtpSink, a local SMTP server that records each accepted mail as JSON:
 * envelope, headers, body, attachments and the client port. The cases cover UTF-8 text and
 * attachments, HTML bodies, a skipped missing attachment, a refused login, reconnecting after a
 * set number of mails, validation that fails before any connection, and how the TLS mode and URL
 * follow from settings and port. Sending is synchronous: send() returns once the mail is delivered
 * or throws MiravaError, so the sink can be read right after the call. Failures carry the text
 * "Mail Gönderilemedi. Nedeni: " followed by the reason.
 */
#include "messaging/MailSender.h"
#include "foundation/MiravaError.h"

#include "support/SmtpSink.h"

#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mirava {
namespace {

using test::SmtpSink;

// Points the sender at the sink on the loopback address without TLS, with a fixed sender address
// and name.
MailServerSettings sinkSettings(const SmtpSink& sink) {
    MailServerSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = sink.port();
    s.tls = MailTls::None;
    s.senderAddress = QStringLiteral("kasa@mirava.test");
    s.senderName = QStringLiteral("Mirava Şube Kasası");
    return s;
}

MailMessage mailTo(const QStringList& recipients, const QString& subject) {
    MailMessage m;
    m.recipients = recipients;
    m.subject = subject;
    m.body = QStringLiteral("Merhaba");
    return m;
}

TEST(MailSenderTest, Utf8MailWithAPdfArrivesAsWritten) {
    SmtpSink sink;
    // Port 0 means the sink did not start; its failure text explains why.
    ASSERT_NE(sink.port(), 0) << sink.failure().toStdString();
    QTemporaryDir dir;
    QByteArray pdf("%PDF-1.4\n");
    // The 3000 bytes cycle through every value 0 to 255, so any byte altered by the encoding would
    // break the base64 comparison below.
    for (int i = 0; i < 3000; ++i)
        pdf.append(static_cast<char>(i % 256));
    QFile file(dir.filePath("Üye Kartı.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    file.close();

    QStringList progress;
    // The callback collects progress texts in order; the sequence they must follow is checked at
    // the end.
    MailSender sender(sinkSettings(sink), [&](const QString& text) { progress.append(text); });
    MailMessage message =
        mailTo({"uye@example.test", "muhasebe@example.test"},
               "Aralık ayı üyelik çıktısı: ĞÜŞİÖÇ ğüşıöç — uzun bir konu satırı, birkaç kelime");
    message.body = QStringLiteral("Sayın üyemiz,\nŞubat ayı raporunuz ektedir.\nİyi günler.");
    message.attachment = file.fileName();
    sender.send(message, 1);

    const QList<QJsonObject> got = sink.messages();
    ASSERT_EQ(got.size(), 1);
    const QJsonObject& mail = got[0];
    EXPECT_EQ(mail["rcptTos"].toArray(), QJsonArray({"uye@example.test", "muhasebe@example.test"}));
    EXPECT_EQ(mail["mailFrom"].toString(), "kasa@mirava.test");
    EXPECT_EQ(mail["from"].toString(), "Mirava Şube Kasası <kasa@mirava.test>");
    EXPECT_EQ(mail["subject"].toString(), message.subject);
    EXPECT_EQ(mail["contentType"].toString(), "multipart/mixed");
    EXPECT_EQ(mail["bodyType"].toString(), "text/plain");
    // The sink returns CRLF line ends, which are turned back into "\n" before comparing with the
    // body as written.
    EXPECT_EQ(mail["body"].toString().replace("\r\n", "\n").trimmed(), message.body);
    const QJsonArray attachments = mail["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0]["filename"].toString(), "Üye Kartı.pdf");
    EXPECT_EQ(attachments[0]["type"].toString(), "application/pdf");
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), pdf);
    EXPECT_EQ(progress, QStringList({"Mail Gönderimi Başlıyor.", "Sunucuya bağlanılıyor.",
                                     "Sunucuya bağlandı.", "Mesaj Gönderiliyor.", "Mesaj Gönderildi."}));
}

// The body is sent as text/html, and an attachment path that does not exist is left out without an
// exception.
TEST(MailSenderTest, HtmlBodyGoesAsHtmlAndAMissingFileIsLeftOut) {
    SmtpSink sink;
    ASSERT_NE(sink.port(), 0) << sink.failure().toStdString();
    MailSender sender(sinkSettings(sink));
    MailMessage message = mailTo({"uye@example.test"}, "Kampanya");
    message.body = QStringLiteral("<p>Yeni <b>spa</b> paketleri</p>");
    message.html = true;
    message.attachment = QStringLiteral("/nonexistent/rapor.pdf");
    // The script of a report may name its own sender: the settings' name must not go with it.
    message.senderAddress = QStringLiteral("spa@mirava.test");
    sender.send(message, 1);

    const QList<QJsonObject> got = sink.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0]["bodyType"].toString(), "text/html");
    EXPECT_EQ(got[0]["body"].toString().trimmed(), message.body);
    EXPECT_TRUE(got[0]["attachments"].toArray().isEmpty());
    // With only an address given, the From header is the bare address: the configured sender name
    // is not combined with another sender.
    EXPECT_EQ(got[0]["mailFrom"].toString(), "spa@mirava.test");
    EXPECT_EQ(got[0]["from"].toString(), "spa@mirava.test");
}

TEST(MailSenderTest, ARefusedLoginGivesTheServersReason) {
    // This sink accepts only this user and password, so the wrong password below is refused with
    // SMTP code 535.
    SmtpSink sink(QStringLiteral("kasa"), QStringLiteral("doğru-şifre"));
    ASSERT_NE(sink.port(), 0) << sink.failure().toStdString();
    MailServerSettings settings = sinkSettings(sink);
    settings.userName = QStringLiteral("kasa");
    settings.password = QStringLiteral("yanlış");
    QStringList progress;
    MailSender refused(settings, [&](const QString& text) { progress.append(text); });
    try {
        refused.send(mailTo({"uye@example.test"}, "Deneme"), 1);
        ADD_FAILURE() << "a refused login was taken for a sent mail";
    } catch (const MiravaError& e) {
        // The error carries the server's reason, including 535, but never the password that was
        // tried.
        EXPECT_TRUE(e.text().startsWith("Mail Gönderilemedi. Nedeni: ")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("535")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(settings.password));
    }
    EXPECT_FALSE(progress.contains("Mesaj Gönderildi."));
    EXPECT_TRUE(sink.messages().isEmpty());

    // The same sink accepts the right password, which shows the refusal above came from the
    // credentials alone.
    settings.password = QStringLiteral("doğru-şifre");
    MailSender accepted(settings);
    accepted.send(mailTo({"uye@example.test"}, "Deneme"), 1);
    EXPECT_EQ(sink.messages().size(), 1);
}

// Each new TCP connection gets its own client port, so mails are grouped by peerPort in order of
// first appearance. With max 2 and 5 mails the ports come out as 0,0,1,1,2, meaning three
// connections.
TEST(MailSenderTest, ANewConnectionStartsEveryMaxMails) {
    const struct {
        int max;
        int mails;
        QList<int> connectionOfMail; // the n-th connection each mail went over
    } cases[] = {
        {2, 5, {0, 0, 1, 1, 2}},
        {3, 4, {0, 0, 0, 1}},
        {1, 3, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        SmtpSink sink;
        ASSERT_NE(sink.port(), 0) << sink.failure().toStdString();
        MailServerSettings settings = sinkSettings(sink);
        settings.maxPerConnection = c.max;
        int connecting = 0;
        MailSender sender(settings,
                          [&](const QString& text) { connecting += text == "Sunucuya bağlanılıyor."; });
        for (int sequence = 1; sequence <= c.mails; ++sequence)
            sender.send(mailTo({"uye@example.test"}, QString::number(sequence)), sequence);
        const QList<QJsonObject> got = sink.messages();
        ASSERT_EQ(got.size(), c.mails);
        QList<int> ports;
        QList<int> connectionOfMail;
        for (const QJsonObject& mail : got) {
            const int port = mail["peerPort"].toInt();
            if (!ports.contains(port))
                ports.append(port);
            connectionOfMail.append(static_cast<int>(ports.indexOf(port)));
        }
        EXPECT_EQ(connectionOfMail, c.connectionOfMail);
        // The number of "connecting" progress messages must equal the number of distinct client
        // ports, so every reconnect is announced.
        EXPECT_EQ(connecting, ports.size());
    }
}

// Each bad case must throw before anything is sent, so the sink holds no mail at the end. A CRLF
// inside an address and two space-separated addresses are both rejected as invalid.
TEST(MailSenderTest, UnsendableMailsAreRefusedBeforeTheServerIsAsked) {
    SmtpSink sink;
    ASSERT_NE(sink.port(), 0) << sink.failure().toStdString();
    const struct {
        const char* what;
        QStringList recipients;
        QString host;
        const char* reason;
    } cases[] = {
        {"no recipient", {}, "127.0.0.1", "Alıcı adresi belirtilmemiş."},
        {"a command smuggled into an address",
         {"uye@example.test>\r\nRCPT TO:<baska@example.test"},
         "127.0.0.1",
         "Geçersiz e-posta adresi"},
        {"two addresses in one", {"a@example.test b@example.test"}, "127.0.0.1", "Geçersiz e-posta adresi"},
        {"no host", {"uye@example.test"}, "", "Mail Server Host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MailServerSettings settings = sinkSettings(sink);
        settings.host = c.host;
        MailSender sender(settings);
        try {
            sender.send(mailTo(c.recipients, "Deneme"), 1);
            ADD_FAILURE() << "sent";
        } catch (const MiravaError& e) {
            EXPECT_TRUE(e.text().startsWith("Mail Gönderilemedi. Nedeni: ")) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.reason))) << e.text().toStdString();
        }
    }
    EXPECT_TRUE(sink.messages().isEmpty());
}

// tlsMode(ssl, tls, type, port) works as follows. With ssl false the result is None. Type -1
// decides by port: 465 Implicit, 587 Explicit, 25 Required. Types 0, 1, 2 and 3 give None,
// Implicit, Required and Explicit whatever the port, and type 7 gives Implicit. Only Implicit
// produces the smtps scheme.
TEST(MailSenderTest, EncryptionFollowsTheSettingsAndThePort) {
    const struct {
        bool ssl;
        bool tls;
        int type;
        int port;
        MailTls mode;
        const char* url;
    } cases[] = {
        {false, true, 1, 465, MailTls::None, "smtp://mail.example.test:465"},
        {true, true, -1, 465, MailTls::Implicit, "smtps://mail.example.test:465"},
        {true, true, -1, 587, MailTls::Explicit, "smtp://mail.example.test:587"},
        {true, true, -1, 25, MailTls::Required, "smtp://mail.example.test:25"},
        {true, true, 0, 465, MailTls::None, "smtp://mail.example.test:465"},
        {true, true, 1, 2465, MailTls::Implicit, "smtps://mail.example.test:2465"},
        {true, true, 2, 587, MailTls::Required, "smtp://mail.example.test:587"},
        {true, true, 3, 25, MailTls::Explicit, "smtp://mail.example.test:25"},
        {true, true, 7, 465, MailTls::Implicit, "smtps://mail.example.test:465"},
        {true, false, 1, 587, MailTls::Explicit, "smtp://mail.example.test:587"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ssl << c.tls << " type " << c.type << " port " << c.port);
        MailServerSettings s;
        s.host = QStringLiteral("mail.example.test");
        s.port = c.port;
        s.tls = MailServerSettings::tlsMode(c.ssl, c.tls, c.type, c.port);
        EXPECT_EQ(s.tls, c.mode);
        EXPECT_EQ(s.url(), QString::fromUtf8(c.url));
    }
    // An empty host, or a host containing a space or a slash, yields an empty URL rather than a
    // malformed one.
    MailServerSettings bad;
    for (const QString& host : {QString(), QStringLiteral("mail example"), QStringLiteral("a/b")}) {
        bad.host = host;
        EXPECT_TRUE(bad.url().isEmpty()) << host.toStdString();
    }
}

} // namespace
} // namespace mirava
