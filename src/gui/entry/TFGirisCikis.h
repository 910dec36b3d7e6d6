#pragma once

#include "entry/EntryDesk.h"

#include <QDialog>
#include <QTime>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;

namespace mirava {

class DigitPad;
class EntryTilesView;
class TFSDM;

// The desk's entry and exit screen: the member a card or a name found, his balances and key, and
// one tile per contract he can come in or leave on and per open visit of his without a contract. A click on a
// tile records the visit through the entry rules and closes the screen; a refusal is shown and the screen
// stays.
class TFGirisCikis : public QDialog {
    Q_OBJECT
public:
    explicit TFGirisCikis(TFSDM& dm, QWidget* parent = nullptr);

    // The three ways of opening, modally and under the user's right to the screen: with no member,
    // on a member, on what a card reader or the clerk typed.
    static void ShowForm(TFSDM& dm);
    static void ShowForm(TFSDM& dm, int memberId);
    static void ShowForm(TFSDM& dm, const QString& searchText);
    static void registerScreen();

    // The search box's "Bul": one member is shown, several are offered for a choice.
    void search(const QString& text);
    void showMember(int memberId);
    // A click on a tile, by its place among the tiles shown.
    void chooseTile(int index);
    // The desk clock, for tests; the wall clock otherwise.
    void setClock(std::function<QDateTime()> clock);

    int memberId() const { return m_member ? m_member->id : 0; }
    EntryTilesView* tilesView() const { return m_tiles; }
    QLineEdit* keyBox() const { return m_key; }

private:
    static void open(TFSDM& dm, const std::function<void(TFGirisCikis&)>& start);
    void buildLayout();
    void showTiles();
    void tick();
    QDateTime now() const;

    TFSDM& m_dm;
    EntryDesk m_desk;
    std::optional<EntryMember> m_member;
    QVector<EntryTile> m_memberTiles;
    std::function<QDateTime()> m_clock;
    int m_shownMinute = -1;
    QLabel* m_photo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_extra = nullptr;
    QLabel* m_clockLabel = nullptr;
    QLineEdit* m_key = nullptr;
    QLineEdit* m_search = nullptr;
    DigitPad* m_pad = nullptr;
    EntryTilesView* m_tiles = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace mirava
