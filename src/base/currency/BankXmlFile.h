#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <optional>

namespace mirava {

// What both central banks' XML files have in common: how the bytes become a document and how an
// element's values are read.
class BankXmlFile {
public:
    // The file's text: UTF-8 when it starts with a byte-order mark or declares no other encoding,
    // otherwise the encoding its XML declaration names (the older files say "ISO-8859-9"). An unknown
    // encoding gives no text and a reason in error.
    static std::optional<QString> text(const QByteArray& bytes, QString* error);
    // The parsed document; a file that is not well-formed gives none and the reader's text in error.
    static std::optional<QDomDocument> document(const QByteArray& bytes, QString* error);
    // The trimmed text of the first child element of that name; empty when there is none.
    static QString childText(const QDomElement& element, const QString& name);
    // A currency's unit: the text as a positive whole number, 1 for anything else.
    static int unit(const QString& text);
};

} // namespace mirava
