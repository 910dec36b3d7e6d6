/*
 * A find bar tied to one QPlainTextEdit. Enter in the field and "Sonrakini Bul" search forwards,
 * while "Öncekini Bul" searches backwards, all through findNext. findNext wraps once around the
 * report and shows "Bulunamadı" when nothing matches. Typing clears that message, and Escape or
 * "Kapat" hides the bar.
 */
#include "textreports/TextFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace mirava {

TextFindBar::TextFindBar(QPlainTextEdit& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_field(new QLineEdit(this)), m_result(new QLabel(this)) {
    setObjectName(QStringLiteral("TextFindBar"));
    m_field->setPlaceholderText(QStringLiteral("Aranacak metin"));
    m_field->setMinimumWidth(250);
    auto* next = new QPushButton(QStringLiteral("Sonrakini Bul"), this);
    auto* previous = new QPushButton(QStringLiteral("Öncekini Bul"), this);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    // The buttons never take focus, so after a click the field keeps it and Enter goes on
    // searching.
    for (QPushButton* button : {next, previous, close})
        button->setFocusPolicy(Qt::NoFocus);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // A changed search text clears the "Bulunamadı" of the previous one.
    connect(m_field, &QLineEdit::textChanged, m_result, &QLabel::clear);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("Bul :"), this));
    layout->addWidget(m_field);
    layout->addWidget(next);
    layout->addWidget(previous);
    layout->addWidget(m_result);
    layout->addStretch();
    layout->addWidget(close);
}

// Selecting the old text lets the next typing replace it.
void TextFindBar::open() {
    show();
    m_field->setFocus();
    m_field->selectAll();
}

// An empty field returns false without searching or changing the message.
bool TextFindBar::findNext(bool backwards) {
    const QString text = m_field->text();
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // The search starts from the editor's cursor; a found match stays selected, so the next call
    // moves past it.
    bool found = m_editor.find(text, flags);
    // Wraps once. For example, a forward search after the last match fails, the cursor moves to
    // the start, and the second find returns the first match. When the text is absent, both finds
    // fail and the cursor is left at the start or end.
    if (!found) {
        QTextCursor cursor = m_editor.textCursor();
        cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_editor.setTextCursor(cursor);
        found = m_editor.find(text, flags);
    }
    m_result->setText(found ? QString() : QStringLiteral("Bulunamadı"));
    return found;
}

// Escape hides the bar and gives focus back to the report; every other key gets the default
// handling.
void TextFindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        m_editor.setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace mirava
