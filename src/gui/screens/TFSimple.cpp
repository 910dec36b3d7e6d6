/*
 * A modal dialog frame with a title panel, a content area for descendants and Save/Cancel buttons.
 * Changing the window title updates the panel, and each show applies rights and records the
 * caption. Once rights apply, an event filter on the Save button keeps every editor of the content
 * area enabled exactly while Save is.
 */
#include "screens/TFSimple.h"

#include "datamodule/TFSDM.h"
#include "screens/ScreenOpener.h"
#include "screens/SimpleFormRights.h"
#include "screens/TDBGrid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace mirava {

namespace {
bool isEditor(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

// Editors are switched as a whole, so the line edit inside a combo box or the filter row of a grid
// is never visited on its own; a data grid keeps showing its rows and only stops editing them.
void setEditorsUsable(QWidget* parent, bool usable) {
    // Each direct child is either switched or searched further; buttons and labels found on the
    // way are left alone.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* grid = qobject_cast<TDBGrid*>(child))
            grid->setEditable(usable);
        else if (isEditor(child))
            child->setEnabled(usable);
        else
            setEditorsUsable(child, usable);
    }
}

bool inDataGrid(const QWidget* widget, const QWidget* dialog) {
    // Walks up the parents and stops at the dialog; a null focus widget gives false.
    for (const QWidget* w = widget; w && w != dialog; w = w->parentWidget()) {
        if (qobject_cast<const TDBGrid*>(w) || qobject_cast<const QAbstractItemView*>(w))
            return true;
    }
    return false;
}
} // namespace

TFSimple::TFSimple(TFSDM& dm, const QString& caption, QWidget* parent) : QDialog(parent), m_dm(dm) {
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName("titlePanel");
    m_title->setFrameShape(QFrame::StyledPanel);
    m_title->setMargin(6);
    QFont font = m_title->font();
    font.setBold(true);
    // The title font is 1.2 times the default size, so 9 pt becomes 10.8 pt.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_title->setFont(font);
    layout->addWidget(m_title);
    m_content = new QWidget(this);
    m_content->setObjectName("contentArea");
    layout->addWidget(m_content, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton("&Kaydet", this);
    m_save->setObjectName("BtnKaydet");
    m_cancel = new QPushButton("&Vazgeç", this);
    m_cancel->setObjectName("BtnVazgec");
    // Enter moves between the controls here; it never presses a button by itself.
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The filter sees Save's EnabledChange events, which eventFilter uses to switch the editors.
    m_save->installEventFilter(this);
    // The title panel takes the caption from here on, whenever it changes.
    setWindowTitle(caption);
}

QString TFSimple::titleText() const {
    return m_title->text();
}

void TFSimple::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Rights are applied again on every show, after the base handling.
    applyRights();
    ScreenOpener::recordCaption(m_dm, windowTitle());
}

void TFSimple::applyRights() {
    SimpleFormRights rights(m_dm);
    // If rights are not checked, Save and the editors keep their state and the flag is not set.
    if (!rights.checked())
        return;
    // The flag is set before setEnabled, so the EnabledChange that call raises already switches
    // the editors; the explicit call below covers the case where Save's state did not change and
    // no event came.
    m_editorsFollowSave = true;
    m_save->setEnabled(rights.canSave(windowTitle()));
    setEditorsUsable(m_content, m_save->isEnabled());
}

bool TFSimple::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_save && event->type() == QEvent::EnabledChange && m_editorsFollowSave)
        setEditorsUsable(m_content, m_save->isEnabled());
    // The event is never consumed here.
    return QDialog::eventFilter(watched, event);
}

void TFSimple::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange)
        m_title->setText(windowTitle());
    QDialog::changeEvent(event);
}

void TFSimple::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Outside a grid, Enter moves focus forward and Shift+Enter moves it backward, and the key is
    // taken; inside a grid it goes on to QDialog's handling.
    if (enter && !inDataGrid(focusWidget(), this)) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace mirava
