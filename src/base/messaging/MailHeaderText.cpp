#include "messaging/MailHeaderText.h"

#include <QByteArrayList>

namespace mirava {

namespace {
// 45 bytes of UTF-8 make 60 base64 characters; with the word's frame a word stays within 75.
constexpr qsizetype kEncodedWordBytes = 45;

QByteArray encodedWord(const QByteArray& utf8) {
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}
} // namespace

QByteArray MailHeaderText::encodedWords(const QString& text) {
    QByteArrayList words;
    QByteArray chunk;
    // Split between characters, never inside one: every word must decode on its own.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        i += length - 1;
        if (chunk.size() + character.size() > kEncodedWordBytes) {
            words.append(encodedWord(chunk));
            chunk.clear();
        }
        chunk.append(character);
    }
    if (!chunk.isEmpty())
        words.append(encodedWord(chunk));
    return words.join(' ');
}

QByteArray MailHeaderText::mailbox(const QString& name, const QString& address) {
    const QByteArray angle = "<" + address.toUtf8() + ">";
    return name.trimmed().isEmpty() ? angle : encodedWords(name.trimmed()) + " " + angle;
}

} // namespace mirava
