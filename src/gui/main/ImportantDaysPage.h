#pragma once

#include <QWidget>

class QComboBox;
class QTableView;

namespace mirava {

class TFSDM;
class QueryResultModel;

// The "Önemli Günler" page: members whose membership ends, birthdays and anniversaries of today.
class ImportantDaysPage : public QWidget {
    Q_OBJECT
public:
    explicit ImportantDaysPage(TFSDM& dm, QWidget* parent = nullptr);

    void refresh();
    QComboBox* choice() const { return m_choice; }
    QueryResultModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFSDM& m_dm;
    QComboBox* m_choice = nullptr;
    QTableView* m_list = nullptr;
    QueryResultModel* m_model = nullptr;
};

} // namespace mirava
