#pragma once

#include "spa/MemberPanel.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabBar;
class QTabWidget;
class QTableWidget;

namespace mirava {

class ProcessTable;
class TFSDM;

// The agenda's member panel: the members and the members waiting for their services, the chosen
// member's services by level, the products on sale and the visit calculator. Sales and deletions go
// through the spa's rules; scheduling is a drag of a pending row onto the planner beside it.
class AgendaMemberPanel : public QWidget {
    Q_OBJECT
public:
    explicit AgendaMemberPanel(TFSDM& dm, QWidget* parent = nullptr);

    int memberId() const { return m_memberId; }
    // Shows the member's services of the level; the lists are read again.
    void showMember(int memberId, MemberPanel::Level level = MemberPanel::Pending);
    // "Üye İşlemlerinde Bul": the member's history positioned on the entry.
    void findEntry(int memberId, int entryId);
    // Reads every list again, keeping the member and the level.
    void refresh();

    // "Satış Yap": the member of the member list, or of the quick sale dialog, becomes the panel's.
    void startSale();
    // Sells the product to the panel's member (a double click on a product).
    void sell(int productId);
    // Deletes a pending service with the reason the person gives.
    void deletePending(int entryId);
    // "Hesapla": how often the member came between the two dates.
    QString visitFrequency(const QDate& first, const QDate& last);
    void removeMember();

    QTabWidget* lists() const { return m_lists; }
    QTableWidget* memberTable() const { return m_members; }
    QTableWidget* waitingTable() const { return m_waiting; }
    ProcessTable* processTable() const { return m_processes; }
    QTableWidget* productTable() const { return m_products; }
    QLineEdit* memberSearch() const { return m_memberSearch; }
    void setMemberTab(int tab);
    void setLevel(MemberPanel::Level level);
    // Remembers the member list tab and its columns for this workstation.
    void rememberLayout() const;

Q_SIGNALS:
    // Something the planner shows changed (a sale, a deletion).
    void changed();
    void scheduledActivated(int entryId, const QDateTime& start);
    void pendingActivated(int entryId);
    void dragStarting(int serviceId);
    void dragFinished();

private:
    QWidget* buildMemberPage();
    QWidget* buildWaitingPage();
    QWidget* buildProcessPane();
    QWidget* buildProductPane();
    QWidget* buildCalculator();
    void fillMembers();
    void fillWaiting();
    void fillProcesses();
    void fillProducts();
    void showProduct();
    void editMember(bool newMember);
    void printMembers();
    int currentListMember() const;
    int currentProduct() const;

    TFSDM& m_dm;
    MemberPanel m_panel;
    int m_memberId = 0;
    bool m_direct = false; // the member was taken directly, not from the waiting list
    MemberPanel::Level m_level = MemberPanel::Pending;
    QVector<MemberPanel::Member> m_memberRows;
    QVector<MemberPanel::Member> m_waitingRows;
    QVector<MemberPanel::Product> m_productRows;
    QTabWidget* m_lists = nullptr;
    QTabBar* m_memberTabs = nullptr;
    QLineEdit* m_memberSearch = nullptr;
    QTableWidget* m_members = nullptr;
    QLineEdit* m_waitingSearch = nullptr;
    QTableWidget* m_waiting = nullptr;
    QLabel* m_waitingCount = nullptr;
    QLabel* m_memberHeading = nullptr;
    QTabBar* m_levels = nullptr;
    ProcessTable* m_processes = nullptr;
    QComboBox* m_categories = nullptr;
    QLineEdit* m_productSearch = nullptr;
    QTableWidget* m_products = nullptr;
    QLabel* m_productDetail = nullptr;
    QDateEdit* m_firstDay = nullptr;
    QDateEdit* m_lastDay = nullptr;
    QLabel* m_frequency = nullptr;
};

} // namespace mirava
