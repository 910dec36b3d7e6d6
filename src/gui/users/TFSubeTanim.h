#pragma once

#include "screens/TFStdDev.h"

class QLabel;
class QLineEdit;

namespace mirava {

// "Şube Tanımları": the branches with their logo, legal company, addresses and the connections of
// their linked databases. Connection texts are kept sealed and shown masked; a branch that records
// refer to cannot be deleted.
class TFSubeTanim : public TFStdDev {
    Q_OBJECT
public:
    explicit TFSubeTanim(TFSDM& dm);

    // The connection columns, with the caption of their database.
    static const QVector<QPair<QString, QString>>& connectionColumns();

    // Commands.
    bool loadLogo(const QString& path);
    void clearLogo();
    void editConnection(const QString& column);
    void setConnection(const QString& column, const QString& text);
    bool testConnection(const QString& column);
    QString shownConnection(const QString& column) const;

protected:
    bool DeleteRecords() override;

private:
    void showSecrets();
    void hideListColumns();

    QLabel* m_logo;
    QHash<QString, QLineEdit*> m_connections;
};

} // namespace mirava
