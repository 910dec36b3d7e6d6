#pragma once

#include <QFrame>

class QLabel;

namespace mirava {

// The line under a list that tells in words what the list is filtered by, with a button that clears
// the filter. It shows while a filter is set, or always when asked to.
class GridFilterBox : public QFrame {
    Q_OBJECT
public:
    explicit GridFilterBox(QWidget* parent = nullptr);

    void setDescription(const QString& description);
    QString description() const;
    void setAlwaysShown(bool always);
    bool alwaysShown() const { return m_always; }

Q_SIGNALS:
    void clearRequested();

private:
    void updateVisibility();

    QLabel* m_text = nullptr;
    QWidget* m_clear = nullptr;
    QString m_description;
    bool m_always = false;
};

} // namespace mirava
