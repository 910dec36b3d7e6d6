#pragma once

#include <QHash>
#include <QWidget>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;

namespace mirava {

class FieldBinder;
class MemberContractsBox;
class MemberPhotoBox;
class PaymentCardsBox;
class TDDSet;
class TFSDM;

// The member card's general page: identity, contact, addresses, identity document, family,
// membership, invoice data, the photo, the active contracts and the payment cards, with the card's own small
// commands (age, new dependant cards, the choice-list files). Every editor is bound to the member row.
class MemberGeneralPage : public QWidget {
    Q_OBJECT
public:
    MemberGeneralPage(TFSDM& dm, TDDSet& member, FieldBinder& binder, QWidget* parent = nullptr);

    // The member row moved or changed state: the screen-only figures, the photo and the cards follow.
    void showMember(bool writable);
    // "Üyenin Yaşını Giriniz".
    void askAge();
    // The choices of the discount reasons and currencies, read again.
    void loadChoices();
    MemberPhotoBox& photo() { return *m_photo; }
    PaymentCardsBox& cards() { return *m_cards; }
    MemberContractsBox& contracts() { return *m_contracts; }
    QString shownFigure(const QString& name) const;

Q_SIGNALS:
    // "Yeni Kart Aç" beside a family member's name.
    void newDependantRequested(const QString& firstName);
    void dependantsRequested();
    void openChoiceFile(const QString& path);

private:
    QWidget* buildIdentity();
    QWidget* buildContact();
    QWidget* buildAddress();
    QWidget* buildDocument();
    QWidget* buildFamily();
    QWidget* buildMembership();
    QWidget* buildOther();
    // Field, label and editor kind ('t' text, 'd' date, 'h' clock time, 'm' memo, 'b' flag, 'f' amount,
    // 'i' count, 'c' coded choice).
    using Fields = QList<std::tuple<const char*, const char*, char>>;
    QWidget* group(const QString& title, const Fields& fields);
    void addFields(QFormLayout* form, QWidget* parent, const Fields& fields);
    QWidget* editorFor(const QString& field, char kind, QWidget* parent);
    QLabel* figure(const QString& name, QWidget* parent);
    void chooseKind(int index);
    void chooseDiscount();

    TFSDM& m_dm;
    TDDSet& m_member;
    FieldBinder& m_binder;
    MemberPhotoBox* m_photo;
    PaymentCardsBox* m_cards;
    MemberContractsBox* m_contracts;
    QComboBox* m_kind = nullptr;
    QComboBox* m_discount = nullptr;
    QComboBox* m_currency = nullptr;
    QComboBox* m_profession = nullptr;
    QComboBox* m_job = nullptr;
    QHash<QString, QLabel*> m_figures;
    QHash<QString, QPushButton*> m_newCardButtons;
};

} // namespace mirava
