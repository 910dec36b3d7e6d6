#pragma once

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace mirava {

class TFSDM;

// "Şirket Tanımları": the company databases offered at login, each with the text that connects to
// it. A stored connection text is never shown back: the list masks it, and it is kept unless a new
// one is typed.
class TFSirketTanim : public QDialog {
    Q_OBJECT
public:
    explicit TFSirketTanim(TFSDM& dm, QWidget* parent = nullptr);

    // The commands of the buttons.
    void newCompany();
    void save();
    void removeCompany();

private:
    void reload(int selectId);
    void rowChosen();
    int selectedId() const;

    TFSDM& m_dm;
    QTableWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_connection = nullptr;
};

} // namespace mirava
