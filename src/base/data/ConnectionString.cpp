/*
 * Parses and rebuilds "Key=Value;..." connection text. parse keeps the pairs in order, duplicates
 * included, and value() returns the first pair whose key matches case-insensitively. quoteValue
 * and masked write text that parse reads back to the same values.
 */
#include "data/ConnectionString.h"

namespace mirava {

ConnectionString ConnectionString::parse(const QString& text) {
    ConnectionString result;
    int i = 0;
    while (i < text.size()) {
        const int eq = text.indexOf('=', i);
        // Trailing text with no "=" is dropped.
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        int j = eq + 1;
        while (j < text.size() && text[j] == ' ')
            ++j;
        QString value;
        // Spaces after "=" are skipped before looking for an opening quote.
        if (j < text.size() && text[j] == '"') {
            ++j;
            while (j < text.size()) {
                if (text[j] == '"') {
                    // A doubled quote stands for one literal quote: Password="a;""b""" gives
                    // a;"b".
                    if (j + 1 < text.size() && text[j + 1] == '"') {
                        value += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            // Anything between the closing quote and the next ";" is discarded.
            const int semi = text.indexOf(';', j);
            i = semi < 0 ? text.size() : semi + 1;
        } else {
            const int semi = text.indexOf(';', j);
            // An unquoted value runs to the next ";" and is trimmed; "a=b=c" gives key a and value
            // "b=c".
            value = text.mid(j, semi < 0 ? -1 : semi - j).trimmed();
            i = semi < 0 ? text.size() : semi + 1;
        }
        // A pair with an empty key, such as "=x", is dropped.
        if (!key.isEmpty())
            result.m_pairs.append({key, value});
    }
    return result;
}

QString ConnectionString::quoteValue(const QString& value) {
    // Quotes are needed only for ";", a quote, or leading or trailing whitespace, which an
    // unquoted parse would trim away.
    if (!value.contains(';') && !value.contains('"') && value.trimmed() == value)
        return value;
    QString quoted = value;
    quoted.replace('"', QLatin1String("\"\""));
    return '"' + quoted + '"';
}

QString ConnectionString::value(const QString& key) const {
    for (const auto& pair : m_pairs) {
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return {};
}

DbEngine ConnectionString::engine() const {
    const QString provider = value(QStringLiteral("Provider"));
    if (provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0 ||
        provider.startsWith(QLatin1String("SQLOLEDB"), Qt::CaseInsensitive))
        return DbEngine::PostgreSQL;
    return DbEngine::SQLite;
}

QString ConnectionString::masked() const {
    QStringList parts;
    for (const auto& pair : m_pairs) {
        // Only the key "Password", in any letter case, is hidden.
        const bool secret = pair.first.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
        parts.append(pair.first + "=" + (secret ? QStringLiteral("****") : quoteValue(pair.second)));
    }
    return parts.join(';');
}

} // namespace mirava
