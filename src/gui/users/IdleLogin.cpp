/*
 * Keeps a single-shot timer that every user input restarts, through a filter on the whole
 * application. When the timer fires, idle() shows the login screen if the parameter enables it. A
 * refused login quits the application; otherwise the wait starts again.
 */
#include "users/IdleLogin.h"

#include "datamodule/TFSDM.h"
#include "users/TFLogin.h"

#include <QApplication>
#include <QEvent>

namespace mirava {

IdleLogin::IdleLogin(TFSDM& dm, QWidget* window) : m_dm(dm), m_window(window) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IdleLogin::idle);
    // A filter on qApp sees the events of every object; the destructor removes it.
    qApp->installEventFilter(this);
    restart();
}

IdleLogin::~IdleLogin() {
    qApp->removeEventFilter(this);
}

void IdleLogin::restart() {
    bool ok = false;
    // For example, "20" gives 20 * 60 * 1000 = 1,200,000 ms. Empty, non-numeric, zero or negative
    // values fall back to 15 minutes (900,000 ms).
    const int minutes =
        m_dm.params().ReadParam("Login", minutesKey(), QString::number(kDefaultMinutes)).trimmed().toInt(&ok);
    m_timer.start((ok && minutes > 0 ? minutes : kDefaultMinutes) * 60 * 1000);
}

bool IdleLogin::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // start() without an argument reuses the interval set by restart(), so the parameter is
        // read again only there. While the login screen is up, input does not restart the timer.
        if (!m_showing)
            m_timer.start();
        break;
    default:
        break;
    }
    // The base result lets every event go on to its target; nothing is swallowed.
    return QObject::eventFilter(watched, event);
}

void IdleLogin::idle() {
    if (m_showing)
        return;
    // The switch is read at each timeout, so changing it takes effect at the next expiry; when
    // off, the wait simply starts over.
    if (m_dm.params().ReadParam("Login", "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin", "0") !=
        QLatin1String("1")) {
        restart();
        return;
    }
    // Set before the modal login, so input on the login screen does not restart the timer and a
    // timeout arriving meanwhile returns at once.
    m_showing = true;
    m_timer.stop();
    const bool loggedIn = TFLogin::execLogin(m_dm, m_window);
    m_showing = false;
    if (!loggedIn) {
        QCoreApplication::quit();
        return;
    }
    restart();
}

} // namespace mirava
