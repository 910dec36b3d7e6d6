#pragma once

#include <QByteArray>
#include <QString>

namespace mirava {

// Header texts of a mail in plain ASCII: anything else travels as UTF-8 encoded words, which also
// keeps a line break in a subject or a name from starting a header of its own.
class MailHeaderText {
public:
    // "=?UTF-8?B?…?=" words, each short enough for a header line, separated by blanks.
    static QByteArray encodedWords(const QString& text);
    // "Name <address>" with the name encoded, or "<address>" without a name.
    static QByteArray mailbox(const QString& name, const QString& address);
};

} // namespace mirava
