#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// The folder the program keeps beside itself on a desktop install: the database INI, the embedded
// database files, report templates, exports, logs and layouts. Resolved once at start-up.
class DataFolder {
public:
    explicit DataFolder(const QString& root);

    // --home wins over $MIRAVA_HOME, which wins over the XDG data folder.
    static QString resolve(const QString& homeOption);
    static const QStringList& standardSubFolders();

    // Creates the root and every standard sub-folder; false with `error` set when that fails.
    bool prepare(QString* error = nullptr) const;

    const QString& root() const { return m_root; }
    QString filePath(const QString& relative) const;
    // The named sub-folder with a trailing "/", created when missing; the root when `name` is empty.
    QString subFolder(const QString& name) const;

private:
    QString m_root;
};

} // namespace mirava
