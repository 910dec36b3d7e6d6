#pragma once

#include <QFrame>
#include <QPointer>

class QLineEdit;

namespace mirava {

// The on-screen digits of the entry screen's key and search boxes, for a desk with a touch screen:
// a digit goes to the end of the box that opened the pad, "Sil" takes the last character back and
// "Kapat" hides the pad.
class DigitPad : public QFrame {
    Q_OBJECT
public:
    explicit DigitPad(QWidget* parent = nullptr);

    // Shows the pad for a box.
    void openFor(QLineEdit* box);
    QLineEdit* box() const { return m_box; }

    void press(const QString& key);

private:
    QPointer<QLineEdit> m_box;
};

} // namespace mirava
