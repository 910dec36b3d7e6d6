#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace mirava {

// While Ctrl+Alt is held, the disabled controls of the active screen are enabled, so that a
// translator can reach their captions; releasing either key disables them again.
class DisabledControlsRevealer : public QObject {
    Q_OBJECT
public:
    // `activeScreen` names the screen whose controls are revealed.
    DisabledControlsRevealer(std::function<QWidget*()> activeScreen, QObject* parent = nullptr);
    ~DisabledControlsRevealer() override;

    bool revealing() const { return !m_revealed.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reveal();
    void restore();

    std::function<QWidget*()> m_activeScreen;
    QList<QPointer<QWidget>> m_revealed;
};

} // namespace mirava
