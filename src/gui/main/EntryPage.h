#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace mirava {

class InsideMemberCards;
class TFSDM;
class QueryResultModel;

// The desk's page of the main window: the card box that hands a read card to entry control, and
// the members inside as photo cards and as a list with their balances.
class EntryPage : public QWidget {
    Q_OBJECT
public:
    // Entry control: admits or lets out the member of a card number (or part of a name).
    using EntryControl = std::function<void(const QString& card)>;
    // The entry screen registers itself here at start-up; until then the card box is disabled.
    static void setEntryControl(EntryControl control);
    static bool hasEntryControl();

    explicit EntryPage(TFSDM& dm, QWidget* parent = nullptr);

    // Reads the list of the members inside again.
    void refresh();
    void focusCardBox();
    // The member of the inside list's current row; 0 for none.
    int currentMember() const;
    QLineEdit* cardBox() const { return m_card; }
    QTableView* list() const { return m_list; }
    QueryResultModel* model() const { return m_model; }
    InsideMemberCards* memberCards() const { return m_cards; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static EntryControl& entryControl();
    void readCard();
    void askExit(int row);
    void openGuests();
    // The desk transaction entry on a member of the photo cards.
    void openTransactions(int memberId);

    TFSDM& m_dm;
    QLineEdit* m_card = nullptr;
    QPushButton* m_read = nullptr;
    QTableView* m_list = nullptr;
    QueryResultModel* m_model = nullptr;
    InsideMemberCards* m_cards = nullptr;
};

} // namespace mirava
