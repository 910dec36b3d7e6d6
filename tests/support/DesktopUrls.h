#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace mirava::test {

// Takes the addresses of one scheme that the program hands to the desktop ("mailto", "file"), so a
// test sees them instead of a mail program or editor starting.
class DesktopUrls : public QObject {
    Q_OBJECT
public:
    explicit DesktopUrls(const QString& scheme);
    ~DesktopUrls() override;

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }

private:
    QString m_scheme;
};

} // namespace mirava::test
