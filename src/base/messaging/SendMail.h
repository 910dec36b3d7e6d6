#pragma once

#include "messaging/MailMessage.h"

#include <QString>
#include <QStringList>

namespace mirava {

// Sends a mail through the mail server of the current data module's settings, showing its steps in
// the wait box. `recipients` may name several addresses separated by ";" or ",". The body is the
// lines when there are any, else the text. Mails of one run keep their connection between calls;
// `sequence` counts them from 1 so that a new connection is made every "Mail Server Max Mail Sayısı"
// mails. A failure raises MiravaError ("Mail Gönderilemedi. Nedeni: …") when `raiseErrors` is set and
// is shown with ShowError otherwise; the answer says whether the mail went out.
bool SendMail(const QString& recipients, const QString& subject, const QString& bodyText,
              const QStringList& bodyLines, bool raiseErrors, int sequence = 1,
              const QString& attachment = {}, bool html = false);
bool SendMail(const MailMessage& message, bool raiseErrors, int sequence = 1);

} // namespace mirava
