#pragma once

#include "users/BranchConnection.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QRadioButton;

namespace mirava {

// Asks where a branch's linked database is — a server database (server, login, password, database)
// or a database file — and builds its connection text.
class BranchConnectionDialog : public QDialog {
    Q_OBJECT
public:
    BranchConnectionDialog(const QString& text, QWidget* parent = nullptr);

    QString connectionText() const;
    void setParts(const BranchConnection::Parts& parts);

    // The new connection text, or nothing when the user cancels.
    static std::optional<QString> edit(QWidget* parent, const QString& text);

private:
    void updateEnabled();

    QRadioButton* m_server;
    QRadioButton* m_fileMode;
    QLineEdit* m_host;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QLineEdit* m_database;
    QLineEdit* m_file;
};

} // namespace mirava
