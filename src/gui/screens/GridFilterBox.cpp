/*
 * A framed strip with a clear button and a plain-text label describing the active filter.
 * setDescription and setAlwaysShown both end in updateVisibility, which hides the strip when no
 * filter is set unless it is asked to show always.
 */
#include "screens/GridFilterBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace mirava {

GridFilterBox::GridFilterBox(QWidget* parent) : QFrame(parent) {
    setObjectName("filterBox");
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* clear = new QToolButton(this);
    clear->setObjectName("clearFilter");
    clear->setText(QStringLiteral("✕"));
    clear->setToolTip(QStringLiteral("Filtreyi Temizle"));
    clear->setAutoRaise(true);
    // The button only emits clearRequested. Clearing the filter and then calling setDescription
    // with empty text is up to the listener.
    connect(clear, &QToolButton::clicked, this, &GridFilterBox::clearRequested);
    m_clear = clear;
    m_text = new QLabel(this);
    m_text->setObjectName("filterDescription");
    // Plain text keeps a description containing angle brackets from being read as rich text.
    m_text->setTextFormat(Qt::PlainText);
    layout->addWidget(clear);
    layout->addWidget(m_text, 1);
    // Starts with no filter: "Filtre yok" shown, the clear button disabled and the strip hidden.
    setDescription({});
}

void GridFilterBox::setDescription(const QString& description) {
    m_description = description;
    m_text->setText(description.isEmpty() ? QStringLiteral("Filtre yok")
                                          : QStringLiteral("Filtre: ") + description);
    // The clear button is only usable while there is a filter to clear.
    m_clear->setEnabled(!description.isEmpty());
    updateVisibility();
}

QString GridFilterBox::description() const {
    return m_description;
}

void GridFilterBox::setAlwaysShown(bool always) {
    m_always = always;
    updateVisibility();
}

void GridFilterBox::updateVisibility() {
    setVisible(m_always || !m_description.isEmpty());
}

} // namespace mirava
