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

curl_slist* mailHeaders(const MailMessage& message, const QString& senderName, const QString& senderAddress) {
    curl_slist* headers = nullptr;
    const QByteArrayList lines{
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8(),
        "From: " + MailHeaderText::mailbox(senderName, senderAddress),
        "To: " + message.recipients.join(QStringLiteral(", ")).toUtf8(),
        "Subject: " + MailHeaderText::encodedWords(message.subject),
    };
    for (const QByteArray& line : lines)
        headers = curl_slist_append(headers, line.constData());
    return headers;
}

// The body as UTF-8 text or HTML, and the attachment when its file exists; curl reads the file while
// it sends.
curl_mime* mailParts(CURL* curl, const MailMessage& message) {
    curl_mime* mime = curl_mime_init(curl);
    const QByteArray body = message.body.toUtf8();
    curl_mimepart* text = curl_mime_addpart(mime);
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, message.html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    const QFileInfo attachment(message.attachment);
    if (!message.attachment.isEmpty() && attachment.isFile()) {
        curl_mimepart* file = curl_mime_addpart(mime);
        curl_mime_filedata(file, QFile::encodeName(attachment.absoluteFilePath()).constData());
        curl_mime_filename(file, attachment.fileName().toUtf8().constData());
        curl_mime_type(file, QMimeDatabase().mimeTypeForFile(attachment).name().toUtf8().constData());
        curl_mime_encoder(file, "base64");
    }
    return mime;
}

// Only the server's replies are kept; what the program sends (the login among it) is never looked at.
int keepServerAnswer(CURL*, curl_infotype type, char* data, size_t size, void* transfer) {
    // Closing the connection after the last mail reads the server's goodbye with no mail to keep it.
    if (type != CURLINFO_HEADER_IN || transfer == nullptr)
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
    if (m_curl)
        configureConnection();
}

void MailSender::configureConnection() {
    // curl keeps its own copies of these texts.
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_easy_setopt(curl, CURLOPT_URL, m_settings.url().toUtf8().constData());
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
    if (!m_settings.userName.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_settings.userName.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.password.toUtf8().constData());
    }
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, keepServerAnswer);
    curl_easy_setopt(
        curl, CURLOPT_PREREQFUNCTION, +[](void* data, char*, char*, int, int) -> int {
            // Called once the server has taken the login, just before the mail goes out.
            const auto* running = static_cast<Transfer*>(data);
            if (running == nullptr)
                return CURL_PREREQFUNC_OK;
            try {
                if (running->announceConnection)
                    running->sender->report(QStringLiteral("Sunucuya bağlandı."));
                running->sender->report(QStringLiteral("Mesaj Gönderiliyor."));
            } catch (...) {
                // A failing progress display must not stop the mail.
            }
            return CURL_PREREQFUNC_OK;
        });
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
    // A sender address of the mail's own never goes out under the settings' name.
    const QString senderName = message.senderAddress.isEmpty() && message.senderName.isEmpty()
                                   ? m_settings.senderName
                                   : message.senderName;
    curl_slist* recipientList = nullptr;
    for (const QString& address : message.recipients)
        recipientList = curl_slist_append(recipientList, ("<" + address.toUtf8() + ">").constData());
    const std::unique_ptr<curl_slist, MailListDeleter> recipients(recipientList);
    const std::unique_ptr<curl_slist, MailListDeleter> headers(
        mailHeaders(message, senderName, senderAddress));
    const std::unique_ptr<curl_mime, MailMimeDeleter> mime(mailParts(curl, message));
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{this, fresh, {}};

    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + senderAddress.toUtf8() + ">").constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer.serverAnswer);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    const CURLcode result = curl_easy_perform(curl);
    // The handle outlives this mail's lists, parts and buffers: it must not point at them any longer.
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, nullptr);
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
