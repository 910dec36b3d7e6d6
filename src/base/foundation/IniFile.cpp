/*
 * Keeps an INI file in memory as a list of lines, each tagged with its section and, for
 * "Key=Value" lines, its trimmed key and value, so comments and blanks are written back unchanged.
 * Lookups scan the list in order, comparing section and key without regard to case. New keys go
 * after the last header or key line of their section, or into a new section appended at the end.
 * Saving rewrites the whole file with CRLF line ends through QSaveFile.
 */
#include "foundation/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace mirava {

namespace {
bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Values are single-line in this format: a line break would split the entry on the next read.
QString singleLine(QString value) {
    // CRLF is replaced first so it becomes one blank, not two: "a\r\nb" gives "a b".
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace('\n', ' ').replace('\r', ' ');
    return value;
}
} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {}

bool IniFile::load() {
    m_lines.clear();
    QFile file(m_path);
    // A missing file loads as empty and returns true, so a later save creates it.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString section;
    while (!in.atEnd()) {
        Line line;
        line.text = in.readLine();
        const QString trimmed = line.text.trimmed();
        // The name inside the brackets is trimmed: "[ Main ]" opens section "Main".
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.isHeader = true;
        } else if (!trimmed.startsWith(';') && trimmed.contains('=')) {
            const int eq = trimmed.indexOf('=');
            line.key = trimmed.left(eq).trimmed();
            line.value = trimmed.mid(eq + 1).trimmed();
        }
        // Lines before any header belong to the empty section.
        line.section = section;
        m_lines.append(line);
    }
    return true;
}

bool IniFile::save() const {
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const Line& line : m_lines) {
        // Parsed lines are written in normal form, with blanks around '=' dropped; raw lines stay
        // as read.
        if (line.isHeader)
            out << '[' << line.section << "]\r\n";
        else if (!line.key.isEmpty())
            out << line.key << '=' << line.value << "\r\n";
        else
            out << line.text << "\r\n";
    }
    out.flush();
    return file.commit();
}

int IniFile::find(const QString& section, const QString& rawKey) const {
    // Blanks around a key are not part of it: the file cannot keep them.
    const QString key = rawKey.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // The first match wins, so a duplicate key later in the file is never read or changed.
        if (!line.isHeader && !line.key.isEmpty() && same(line.section, section) && same(line.key, key))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(const QString& section) const {
    int end = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        // Trailing comments and blanks do not extend a section, so a new key lands right after its
        // last entry; a section appearing twice ends after its last occurrence.
        if (same(m_lines[i].section, section) && (m_lines[i].isHeader || !m_lines[i].key.isEmpty()))
            end = i + 1;
    }
    return end;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return find(section, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    const int i = find(section, key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const int i = find(section, key);
    if (i >= 0) {
        m_lines[i].value = singleLine(value);
        return;
    }
    Line line;
    line.section = section;
    line.key = key.trimmed();
    line.value = singleLine(value);
    const int end = sectionEnd(section);
    if (end >= 0) {
        m_lines.insert(end, line);
        return;
    }
    // An unknown section gets a new header followed by the key, at the end of the file.
    Line header;
    header.section = section;
    header.isHeader = true;
    m_lines.append(header);
    m_lines.append(line);
}

bool IniFile::removeKey(const QString& section, const QString& key) {
    const int i = find(section, key);
    if (i < 0)
        return false;
    // Only the first match goes; a duplicate later in the file then becomes the one found.
    m_lines.remove(i);
    return true;
}

QStringList IniFile::sections() const {
    QStringList result;
    for (const Line& line : m_lines) {
        // A header repeated in the file is listed once, in its first spelling.
        if (line.isHeader && !result.contains(line.section, Qt::CaseInsensitive))
            result.append(line.section);
    }
    return result;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    for (const Line& line : m_lines) {
        if (!line.isHeader && !line.key.isEmpty() && same(line.section, section))
            result.append(line.key);
    }
    return result;
}

} // namespace mirava
