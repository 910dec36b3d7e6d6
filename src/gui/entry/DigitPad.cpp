/*
 * A touch keypad of twelve buttons in a 4 by 3 grid. It stays hidden until openFor names the line
 * edit it should type into. press appends a digit, removes the last character, or hides the pad,
 * always acting on the box last given to openFor.
 */
#include "entry/DigitPad.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace mirava {

DigitPad::DigitPad(QWidget* parent) : QFrame(parent) {
    setObjectName("pnlRakamlar");
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    const QStringList keys{"7", "8", "9", "4", "5", "6", "1", "2", "3", "Sil", "0", "Kapat"};
    for (int i = 0; i < keys.size(); ++i) {
        auto* button = new QPushButton(keys[i], this);
        button->setObjectName("btnRakam" + keys[i]);
        button->setMinimumSize(54, 44);
        // Keys never take the focus, so tapping one leaves the focus and cursor in the box being
        // filled.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, key = keys[i]] { press(key); });
        // Keys fill rows of three in list order. For example, index 9 ("Sil") lands at row 3,
        // column 0.
        grid->addWidget(button, i / 3, i % 3);
    }
    hide();
}

void DigitPad::openFor(QLineEdit* box) {
    m_box = box;
    show();
    raise();
}

void DigitPad::press(const QString& key) {
    // "Kapat" hides the pad even when no box is set. It emits editingFinished on the box so that
    // listeners react as if typing had ended there.
    if (key == QLatin1String("Kapat")) {
        hide();
        if (m_box)
            Q_EMIT m_box->editingFinished();
        return;
    }
    // m_box is a QPointer, so it reads null once the box is destroyed; with no box set, digit and
    // "Sil" keys do nothing.
    if (!m_box)
        return;
    if (key == QLatin1String("Sil"))
        m_box->setText(m_box->text().left(m_box->text().size() - 1));
    else
        m_box->setText(m_box->text() + key);
}

} // namespace mirava
