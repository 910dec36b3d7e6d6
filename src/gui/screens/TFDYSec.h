#pragma once

#include "datamodule/DatabaseChoice.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace mirava {

class TFSDM;

// "Database Operations": where the program's data lives — the shared server with its login and
// database, or an embedded file — with the commands to list the databases, create a new one and
// save the choice.
class TFDYSec : public QDialog {
    Q_OBJECT
public:
    // Chosen while connected, the choice is put to work at once; chosen before connecting, it is only
    // written, and the connection being made uses it.
    enum class When { Connected, BeforeConnecting };

    explicit TFDYSec(TFSDM& dm, QWidget* parent = nullptr, When when = When::Connected);

    DatabaseChoice::Fields fields() const;

    // The commands of the buttons.
    void listDatabases();
    void createDatabase();
    void save();

private:
    void showFields(const DatabaseChoice::Fields& fields);
    void kindChanged();

    DatabaseChoice m_choice;
    When m_when;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_login = nullptr;
    QLineEdit* m_password = nullptr;
    QComboBox* m_database = nullptr;
};

} // namespace mirava
