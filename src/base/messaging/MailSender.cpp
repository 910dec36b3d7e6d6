#include "messaging/MailSender.h"

#include "foundation/CurlGlobal.h"
#include "foundation/MiravaError.h"
#include "messaging/MailHeaderText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>

#include <curl/curl.h>

#include <memory>

namespace mirava {

namespace {

constexpr long kMailConnectTimeoutSeconds = 30;
// A transfer that moves nothing for a minute has stalled; a large attachment may take longer.
constexpr long kMailStallSeconds = 60;

struct MailListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MailMimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

} // namespace

// What one transfer needs while curl runs: the texts to report and the server's last refusal.
struct MailSender::Transfer {
    const MailSender* sender = nullptr;
    bool announceConnection = false;
    QString serverAnswer;
};

namespace {

// Only the server's replies are kept; what the program sends (the login among it) is never looked at.
int keepServerAnswer(CURL*, curl_infotype type, char* data, size_t size, void* transfer) {
    if (type != CURLINFO_HEADER_IN)
        return 0;
    const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
    if (line.startsWith(QLatin1Char('4')) || line.startsWith(QLatin1Char('5')))
        static_cast<QString*>(transfer)->operator=(line);
    return 0;
}

} // namespace

MailSender::MailSender(MailServerSettings settings, Progress progress)
    : m_settings(std::move(settings)), m_progress(std::move(progress)) {
    CurlGlobal::init();
    m_curl = curl_easy_init();
}

MailSender::~MailSender() {
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

QString MailSender::failureText(const QString& reason) {
    return QStringLiteral("Mail Gönderilemedi. Nedeni: ") + reason;
}

bool MailSender::newConnectionDue(int sequence) const {
    // With one mail per connection every mail starts afresh (the modulo would never be 1).
    return m_settings.maxPerConnection <= 1 || sequence % m_settings.maxPerConnection == 1;
}

void MailSender::report(const QString& text) const {
    if (m_progress)
        m_progress(text);
}

void MailSender::fail(const QString& reason) {
    m_connected = false;
    throw MiravaError(failureText(reason));
}

QString MailSender::problemOf(const MailMessage& message) const {
    if (!m_curl)
        return QStringLiteral("curl could not be initialised");
    if (m_settings.url().isEmpty())
        return QStringLiteral("\"Mail Server Host\" ve \"Mail Server Port\" geçerli bir sunucu belirtmiyor.");
    if (message.recipients.isEmpty())
        return QStringLiteral("Alıcı adresi belirtilmemiş.");
    const QString sender = message.senderAddress.isEmpty() ? m_settings.senderAddress : message.senderAddress;
    for (const QString& address : message.recipients + QStringList{sender}) {
        if (!MailMessage::isUsableAddress(address))
            return QStringLiteral("Geçersiz e-posta adresi: \"%1\"").arg(address);
    }
    return {};
}

void MailSender::send(const MailMessage& message, int sequence) {
    report(QStringLiteral("Mail Gönderimi Başlıyor."));
    if (const QString problem = problemOf(message); !problem.isEmpty())
        fail(problem);
    CURL* curl = static_cast<CURL*>(m_curl);
    const bool fresh = !m_connected || newConnectionDue(sequence);
    if (fresh)
        report(QStringLiteral("Sunucuya bağlanılıyor."));

    const QString senderAddress =
        message.senderAddress.isEmpty() ? m_settings.senderAddress : message.senderAddress;
    const QString senderName = message.senderAddress.isEmpty() && message.senderName.isEmpty()
                                   ? m_settings.senderName
                                   : message.senderName;
    curl_slist* recipientList = nullptr;
    for (const QString& address : message.recipients)
        recipientList = curl_slist_append(recipientList, ("<" + address.toUtf8() + ">").constData());
    const std::unique_ptr<curl_slist, MailListDeleter> recipients(recipientList);

    curl_slist* headerList = nullptr;
    const QByteArrayList headerLines{
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8(),
        "From: " + MailHeaderText::mailbox(senderName, senderAddress),
        "To: " + message.recipients.join(QStringLiteral(", ")).toUtf8(),
        "Subject: " + MailHeaderText::encodedWords(message.subject),
    };
    for (const QByteArray& line : headerLines)
        headerList = curl_slist_append(headerList, line.constData());
    const std::unique_ptr<curl_slist, MailListDeleter> headers(headerList);

    const std::unique_ptr<curl_mime, MailMimeDeleter> mime(curl_mime_init(curl));
    const QByteArray body = message.body.toUtf8();
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, message.html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    const QFileInfo attachment(message.attachment);
    if (!message.attachment.isEmpty() && attachment.isFile()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        curl_mime_filedata(file, QFile::encodeName(attachment.absoluteFilePath()).constData());
        curl_mime_filename(file, attachment.fileName().toUtf8().constData());
        curl_mime_type(file, QMimeDatabase().mimeTypeForFile(attachment).name().toUtf8().constData());
        curl_mime_encoder(file, "base64");
    }

    const QByteArray url = m_settings.url().toUtf8();
    const QByteArray from = "<" + senderAddress.toUtf8() + ">";
    const QByteArray user = m_settings.userName.toUtf8();
    const QByteArray password = m_settings.password.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{this, fresh, {}};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     m_settings.tls == MailTls::Required   ? static_cast<long>(CURLUSESSL_ALL)
                     : m_settings.tls == MailTls::Explicit ? static_cast<long>(CURLUSESSL_TRY)
                                                           : static_cast<long>(CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kMailConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kMailStallSeconds);
    // One connection at a time: the one a fresh connection replaces is closed, never reused later.
    curl_easy_setopt(curl, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.isEmpty() ? nullptr : user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, user.isEmpty() ? nullptr : password.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, keepServerAnswer);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer.serverAnswer);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(
        curl, CURLOPT_PREREQFUNCTION, +[](void* data, char*, char*, int, int) -> int {
            // Called once the server has taken the login, just before the mail goes out.
            const auto* running = static_cast<Transfer*>(data);
            try {
                if (running->announceConnection)
                    running->sender->report(QStringLiteral("Sunucuya bağlandı."));
                running->sender->report(QStringLiteral("Mesaj Gönderiliyor."));
            } catch (...) {
                // A failing progress display must not stop the mail.
            }
            return CURL_PREREQFUNC_OK;
        });

    const CURLcode result = curl_easy_perform(curl);
    // The handle outlives this mail's lists and parts: it must not point at them any longer.
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
    if (result != CURLE_OK) {
        QString reason = QString::fromUtf8(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
        if (!transfer.serverAnswer.isEmpty())
            reason += QStringLiteral(" (%1)").arg(transfer.serverAnswer);
        fail(reason);
    }
    m_connected = true;
    report(QStringLiteral("Mesaj Gönderildi."));
}

} // namespace mirava
