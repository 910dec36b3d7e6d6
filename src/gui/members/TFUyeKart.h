#pragma once

#include "members/MemberKinds.h"
#include "screens/TFStdDev.h"

class QLineEdit;
class QTabBar;
class QTabWidget;

namespace mirava {

class MemberContractHistoryPage;
class MemberGeneralPage;
class MemberHealthPage;
class MemberNotesPage;
class MemberSubPage;
class MemberVisitsPage;
class MemberAccountPage;

// "Üye Kartları": every person the club deals with — club members, spa customers, hotel guests and
// their dependants — as a list limited to one row until the desk looks for someone, and a card whose
// sub-pages gather what is known about the member.
class TFUyeKart : public TFStdDev {
    Q_OBJECT
public:
    // The card's sub-pages in the order the "Gorunum" settings number them; those another part of the
    // program brings are shown once it does.
    enum SubPage { General = 0, History = 1, Account = 3, Visits = 4, Notes = 6, Contracts = 7 };

    explicit TFUyeKart(TFSDM& dm);
    ~TFUyeKart() override;
    static void registerScreen();

    QTabBar& kindTabs() const { return *m_kinds; }
    QTabWidget& subPages() const { return *m_subPages; }
    MemberGeneralPage& general() const { return *m_general; }
    MemberHealthPage& history() const { return *m_history; }
    MemberVisitsPage& visits() const { return *m_visits; }
    MemberAccountPage& account() const { return *m_account; }
    MemberNotesPage& notes() const { return *m_notes; }
    MemberContractHistoryPage& contractHistory() const { return *m_contracts; }
    // Shows the sub-page a "Gorunum" setting numbers; an unknown number shows the general page.
    void showSubPage(int number);
    int shownSubPage() const;

    // Commands of the screen.
    void showKind(MemberKinds::Tab tab);
    // The search box: members whose name, identity number or card number holds the text.
    void search(const QString& text);
    void emailSelected();
    bool openDependantCard(const QString& firstName);
    void listDependants();
    // "Yeni Sözleşme Oluştur": the card is saved, the contract screen opens on a new contract of the
    // member, and the card shows the member's contracts again and goes back into edit.
    void createContract();

protected:
    void PCChange() override;
    FormDefaults defaults() const override;
    // The desk looks a member up rather than browsing thousands; a list of dependants shows them all.
    int unfilteredRowLimit() const override { return m_dependantList ? 0 : 1; }
    void closeEvent(QCloseEvent* event) override;
    // The rows typed on the shown sub-page.
    bool settleCardRows() override;

private:
    void buildListExtras();
    void buildCard();
    void memberMoved();
    void subPageChanged(int index);
    MemberSubPage* subPageAt(int index) const;
    int permittedSubRows() const;

    MemberGeneralPage* m_general;
    MemberHealthPage* m_history;
    MemberVisitsPage* m_visits;
    MemberAccountPage* m_account;
    MemberNotesPage* m_notes;
    MemberContractHistoryPage* m_contracts;
    QTabWidget* m_subPages;
    QTabBar* m_kinds;
    QLineEdit* m_search = nullptr;
    MemberSubPage* m_shownSubPage = nullptr;
    QString m_subPageMember; // the member whose rows the shown sub-page holds
    bool m_showFirstPageAfterAdd = false;
    bool m_dependantList = false;
};

} // namespace mirava
