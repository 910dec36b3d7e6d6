#pragma once

#include "spa/AgendaSettings.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QListWidget;

namespace mirava {

class PlannerView;
class TFSDM;

// "Personel İzin Tanımları": a week of the staff's closed time within the agenda's work hours. A
// person dragged from the list onto a day is off that day; people with closed time in the week are
// listed in bold.
class TFPersonelIzin : public QDialog {
    Q_OBJECT
public:
    explicit TFPersonelIzin(TFSDM& dm, QWidget* parent = nullptr);
    static void registerScreen();

    void showWeek(const QDate& day);
    QDate week() const { return m_day; }
    PlannerView* planner() const { return m_planner; }
    QListWidget* staffList() const { return m_staff; }
    // A day off for the person, as a drop of his name on the day does.
    void addDayOff(int staffId, const QDate& day);
    void removeSelected();

private:
    void reload();

    TFSDM& m_dm;
    AgendaSettings m_settings;
    QDate m_day;
    PlannerView* m_planner = nullptr;
    QListWidget* m_staff = nullptr;
    QLabel* m_weekLabel = nullptr;
};

} // namespace mirava
