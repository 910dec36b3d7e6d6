#pragma once

#include "members/ContractRules.h"
#include "members/ContractStore.h"
#include "screens/TFStdDev.h"

#include <QHash>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;

namespace mirava {

class MemberChooser;

// "Sözleşme Listesi": the contracts, by start, each marked by how its actual end stands; the card holds
// the contract with its members, type, price, discount and instalments, what has been paid on it, and
// its freezes as lines.
class TFSpaUyeUyelik : public TFStdDev {
    Q_OBJECT
public:
    explicit TFSpaUyeUyelik(TFSDM& dm);
    ~TFSpaUyeUyelik() override;
    static void registerScreen();

    TDDSet& freezes() { return *m_freezes; }
    // A screen-only value of the card ("TL_TUTAR", "KALANTAHSILAT", …) as shown.
    QString shownFigure(const QString& name) const;
    // The list's colour for a mark.
    static QColor markColour(ContractRules::EndMark mark);
    // "Duble": the second member may be chosen.
    void setDouble(bool on);

protected:
    FormDefaults defaults() const override;

private:
    using Fields = QList<std::tuple<const char*, const char*, char>>;
    QWidget* group(const QString& title, const Fields& fields);
    QWidget* editorFor(const QString& field, char kind, QWidget* parent);
    QComboBox* choice(QWidget* parent, const QString& field);
    void addMember(QFormLayout* form, const QString& field, const QString& label);
    QLabel* figure(QFormLayout* form, const QString& name, const QString& label);
    void buildCard();
    void buildFreezeLines();
    void loadChoices();
    // The figures and the editors' locks follow the shown contract.
    void contractShown();
    void rowChanged();
    void lock(const QString& field, bool locked);

    ContractStore m_store;
    std::unique_ptr<TDDSet> m_freezes;
    QHash<QString, QLabel*> m_figures;
    QHash<QString, QComboBox*> m_choices;
    QList<MemberChooser*> m_members;
    QCheckBox* m_double = nullptr;
    ContractStore::PaymentSummary m_summary;
    QString m_summaryOf; // the contract whose summary is held
    int m_warningDays = 15;
};

} // namespace mirava
