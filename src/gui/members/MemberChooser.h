#pragma once

#include <QWidget>
#include <memory>

class QComboBox;

namespace mirava {

class FieldBinder;
class TDDSet;
class TFSDM;

// A member field of a card: a drop-down of every member by name (the shared member look-up) and a
// "..." button that chooses one from the member list. The chosen member number is the field's value.
class MemberChooser : public QWidget {
    Q_OBJECT
public:
    MemberChooser(TFSDM& dm, TDDSet& row, FieldBinder& binder, const QString& field, const QString& label,
                  QWidget* parent = nullptr);
    ~MemberChooser() override;

    QComboBox& box() const { return *m_box; }
    // The drop-down offers the members as the look-up holds them now.
    void reload();

private:
    void chooseFromList();

    TFSDM& m_dm;
    TDDSet& m_row;
    FieldBinder& m_binder;
    QString m_field;
    std::shared_ptr<TDDSet> m_lookup;
    QComboBox* m_box;
};

} // namespace mirava
