#pragma once

#include "members/MemberSubPage.h"

#include <memory>

class QDateEdit;
class QLabel;

namespace mirava {

class TDBGrid;
class TDDSet;
class TFSDM;

// "Geliş": the member's visits, entries and exits in two colours, "Giriş Ekle" / "Çıkış Ekle", and
// how often the member came between two dates ("Hesapla", also on entering the page).
class MemberVisitsPage : public MemberSubPage {
    Q_OBJECT
public:
    MemberVisitsPage(TFSDM& dm, TDDSet& member, QWidget* parent = nullptr);
    ~MemberVisitsPage() override;

    void showMember(TDDSet& member) override;
    bool settle() override;
    void leave() override;
    TDDSet& visits() { return *m_visits; }
    void setPermitted(int kinds);
    void setRange(const QDate& first, const QDate& last);
    // "Hesapla".
    void computeFrequency();
    QString frequencyText() const;

private:
    void addVisit(bool entry);

    TFSDM& m_dm;
    TDDSet& m_member;
    std::unique_ptr<TDDSet> m_visits;
    TDBGrid* m_grid;
    QDateEdit* m_first;
    QDateEdit* m_last;
    QLabel* m_frequency;
    QLabel* m_entries;
};

} // namespace mirava
