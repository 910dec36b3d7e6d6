#include "textreports/RawPrinter.h"

#include "foundation/MiravaError.h"

#include <QFile>
#include <QFileInfo>

#include <cups/cups.h>

namespace mirava {

namespace {

QString CupsReason() {
    return QString::fromUtf8(cupsLastErrorString());
}

[[noreturn]] void ThrowCupsRefusal(const QString& what) {
    throw MiravaError(what + QStringLiteral(": ") + CupsReason());
}

} // namespace

QStringList RawPrinter::queues() {
    // The server is looked up afresh, so a print server configured while the program runs is used.
    cupsSetServer(nullptr);
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // An instance is the same queue with other options; raw printing has none to give.
        if (!dests[i].instance)
            names.append(QString::fromUtf8(dests[i].name));
    }
    cupsFreeDests(count, dests);
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        ThrowCupsRefusal(QStringLiteral("Yazıcı listesi alınamadı"));
    return names;
}

void RawPrinter::printFile(const QString& queue, const QString& path, const QString& title) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MiravaError(path + QStringLiteral(": ") + file.errorString());
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
        ThrowCupsRefusal(queue + QStringLiteral(" yazıcısına gönderilemedi"));
    const QByteArray document = QFileInfo(path).fileName().toUtf8();
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, document.constData(),
                                  CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
    while (sent && !file.atEnd()) {
        const QByteArray chunk = file.read(64 * 1024);
        sent = !chunk.isEmpty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(),
                                                        size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    // The document is always finished, so the server is not left waiting for the rest of it.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (sent && finished)
        return;
    const QString reason = CupsReason();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
    throw MiravaError(queue + QStringLiteral(" yazıcısına gönderilemedi: ") + reason);
}

} // namespace mirava
