/*
 * Offers a modal choice among printer names for a raw print. The constructor fills a combo box,
 * preselects the proposed name when it is in the list, and wires the two buttons to accept and
 * reject. choose runs the dialog and reads the combo's text only on acceptance.
 */
#include "textreports/TFDosCikti.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace mirava {

TFDosCikti::TFDosCikti(const QStringList& printers, const QString& proposed, QWidget* parent)
    : QDialog(parent), m_printers(new QComboBox(this)) {
    setObjectName(QStringLiteral("TFDosCikti"));
    setWindowTitle(QStringLiteral("Yazici Seçimi"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Lütfen &Yaziciyi Seçiniz :"), this);
    label->setBuddy(m_printers);
    m_printers->addItems(printers);
    m_printers->setMinimumWidth(300);
    // findText needs an exact match, so a proposed name that is not in the list leaves the combo
    // on its first entry.
    const int found = m_printers->findText(proposed);
    if (found >= 0)
        m_printers->setCurrentIndex(found);
    auto* print = new QPushButton(QStringLiteral("Ya&zdir"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    print->setDefault(true);
    // With no printers Ya&zdir stays disabled and choose can only return empty.
    print->setEnabled(!printers.isEmpty());
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(m_printers, 1, 0, 1, 2);
    layout->addWidget(print, 2, 0);
    layout->addWidget(cancel, 2, 1);
}

QString TFDosCikti::printer() const {
    return m_printers->currentText();
}

QString TFDosCikti::choose(QWidget* parent, const QStringList& printers, const QString& proposed) {
    TFDosCikti dialog(printers, proposed, parent);
    // Vazgeç or closing the window gives an empty string, not the preselected name.
    return dialog.exec() == QDialog::Accepted ? dialog.printer() : QString();
}

} // namespace mirava
