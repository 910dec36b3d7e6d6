#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace mirava {

// A Windows-style INI file: "[Section]" headers and "Key=Value" lines. Keys may hold blanks and
// Turkish letters and stay exactly as written; section and key lookups ignore case, as the
// desktop routines this format comes from did. Comments and order survive a rewrite.
class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    // Reads the file; a missing file is an empty one. False only when it exists but cannot be read.
    bool load();
    // Writes the whole file at once (flushed to disk before returning); false when that fails.
    bool save() const;

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    QStringList sections() const;
    QStringList keys(const QString& section) const;

private:
    struct Line {
        QString text;    // the raw line for comments and blanks
        QString section; // owning section
        QString key;     // empty for a non-key line
        QString value;
        bool isHeader = false;
    };
    int find(const QString& section, const QString& key) const;
    int sectionEnd(const QString& section) const;

    QString m_path;
    QVector<Line> m_lines;
};

} // namespace mirava
