#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace mirava {

class TFSDM;

// Brings the login screen back after the workstation has not been used for a while, when
// "Login" / "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin" is "1". It watches the input of the
// whole application; any key, click, wheel or mouse movement starts the wait again. The wait is the
// working parameter "Login" / "Uzun Sure Kullanilmama Suresi (Dakika)". Whoever cancels the
// login screen ends the program, as at start-up, so the desk is never left open to the next person.
class IdleLogin : public QObject {
    Q_OBJECT
public:
    static QString minutesKey() { return QStringLiteral("Uzun Sure Kullanilmama Suresi (Dakika)"); }
    static constexpr int kDefaultMinutes = 15;

    IdleLogin(TFSDM& dm, QWidget* window);
    ~IdleLogin() override;

    bool isWaiting() const { return m_timer.isActive(); }
    int waitMilliseconds() const { return m_timer.interval(); }
    // The wait ran out: the login screen comes back when the parameter asks for it.
    void idle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restart();

    TFSDM& m_dm;
    QPointer<QWidget> m_window;
    QTimer m_timer;
    bool m_showing = false;
};

} // namespace mirava
