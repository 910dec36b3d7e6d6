#pragma once

#include "entry/CardCheck.h"
#include "screens/TFSimple.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mirava {

class PhotoView;

// "Giriş Çıkış Formu", the older desk check: a card read shows the membership kept on the member
// card and whether the period allows the visit; "Tamamla" checks the key number and closes.
// Nothing is recorded here.
class TFGiris : public TFSimple {
    Q_OBJECT
public:
    explicit TFGiris(TFSDM& dm, QWidget* parent = nullptr);

    static void registerScreen();

    // Reads the card in the card box, or the card of the member chosen in the list when it is empty.
    void readCard();
    // "Tamamla": after a successful reading, the payment question and the key number; closes when
    // both let it.
    void finish();
    const std::optional<CardMember>& member() const { return m_member; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildEditors();
    void loadChoices();
    void showMember();
    void openTransactions();
    void openMemberCard();

    CardCheck m_check;
    std::optional<CardMember> m_member;
    QLineEdit* m_card = nullptr;
    QComboBox* m_choice = nullptr;
    QLineEdit* m_key = nullptr;
    QPushButton* m_name = nullptr;
    QLabel* m_surname = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_period = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_personType = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_extraBalance = nullptr;
    QLabel* m_quota = nullptr;
    QLabel* m_used = nullptr;
    QLabel* m_hours = nullptr;
    QLabel* m_lastVisit = nullptr;
    QLabel* m_mode = nullptr;
    PhotoView* m_photo = nullptr;
};

} // namespace mirava
