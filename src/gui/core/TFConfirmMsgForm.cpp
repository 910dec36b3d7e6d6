/*
 * Builds the program's message box: a bold title, a rule, the style's message picture beside a
 * read-only text view, and a row with a copy button and the kind's answer buttons. The text is
 * chosen once in the constructor and kept in m_text for the view, the copy button and messageText.
 * m_result starts at the kind's dismiss answer, is overwritten by the clicked answer button and is
 * reset by reject, so confirmResult is defined however the box closed. fitToText runs last, once
 * every widget exists, and fixes the box's size to the text within the screen.
 */
#include "core/TFConfirmMsgForm.h"

#include <QClipboard>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <memory>

namespace mirava {

namespace {

// Floor on the box width, even for a one-word message.
constexpr int kMinimumWidth = 450;
// Keeps the box clear of the screen edges and of the task bar on either axis.
constexpr int kScreenReserve = 100;
constexpr int kMargin = 18;
constexpr int kBodySpacing = 16;
constexpr int kAnswerButtonWidth = 96;
// Three lines stay visible even when a huge message has to scroll.
constexpr int kMinimumVisibleLines = 3;

// Both confirmation kinds share the question picture; the return after the switch covers a value
// outside the enum.
QStyle::StandardPixmap pictureOf(TFConfirmMsgForm::Kind kind) {
    switch (kind) {
    case TFConfirmMsgForm::Kind::Information:
        return QStyle::SP_MessageBoxInformation;
    case TFConfirmMsgForm::Kind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case TFConfirmMsgForm::Kind::Error:
        return QStyle::SP_MessageBoxCritical;
    case TFConfirmMsgForm::Kind::Confirmation:
    case TFConfirmMsgForm::Kind::ThreeWayConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The first button of each list becomes the default and takes the focus.
QList<TFConfirmMsgForm::Button> answersOf(TFConfirmMsgForm::Kind kind) {
    using Button = TFConfirmMsgForm::Button;
    switch (kind) {
    case TFConfirmMsgForm::Kind::Confirmation:
        return {Button::Yes, Button::No};
    case TFConfirmMsgForm::Kind::ThreeWayConfirmation:
        return {Button::Yes, Button::No, Button::Cancel};
    case TFConfirmMsgForm::Kind::Information:
    case TFConfirmMsgForm::Kind::Warning:
    case TFConfirmMsgForm::Kind::Error:
        break;
    }
    return {Button::Ok};
}

// Ok and Yes both count as Yes.
ConfirmResult resultOf(TFConfirmMsgForm::Button button) {
    switch (button) {
    case TFConfirmMsgForm::Button::No:
        return ConfirmResult::No;
    case TFConfirmMsgForm::Button::Cancel:
        return ConfirmResult::Cancel;
    case TFConfirmMsgForm::Button::Ok:
    case TFConfirmMsgForm::Button::Yes:
        break;
    }
    return ConfirmResult::Yes;
}

} // namespace

TFConfirmMsgForm::TFConfirmMsgForm(Kind kind, const QString& text, bool turkish, const Translator& translator,
                                   QWidget* parent)
    : QDialog(parent), m_kind(kind), m_text(chooseText(text, turkish, translator)),
      m_result(dismissResult(kind)) {
    setWindowTitle(QStringLiteral("Message"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Application-modal: it blocks every window, because it usually has no parent.
    setWindowModality(Qt::ApplicationModal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    root->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Mirava SPA Message"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // 30% larger than the label's default font; for example, 9 pt becomes 11.7 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    // The title is drawn in the palette's highlight colour.
    titlePalette.setColor(QPalette::WindowText, titlePalette.color(QPalette::Highlight));
    title->setPalette(titlePalette);
    root->addWidget(title);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    root->addWidget(rule);

    auto* body = new QHBoxLayout;
    body->setSpacing(kBodySpacing);
    // The style's own size: its pictures are drawn for it and blur when scaled.
    const int pictureSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("iconLabel"));
    picture->setFixedSize(pictureSize, pictureSize);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(
        style()->standardIcon(pictureOf(kind), nullptr, this).pixmap(pictureSize, pictureSize));
    body->addWidget(picture, 0, Qt::AlignTop);

    m_view = new QTextEdit(this);
    m_view->setObjectName(QStringLiteral("messageView"));
    m_view->setReadOnly(true);
    m_view->setAcceptRichText(false);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::ClickFocus);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets a long run without spaces, such as a path, break anywhere, since horizontal scrolling
    // is off.
    m_view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The text should read as part of the box, not as an input field.
    QPalette viewPalette = m_view->palette();
    viewPalette.setColor(QPalette::Base, viewPalette.color(QPalette::Window));
    m_view->setPalette(viewPalette);
    m_view->setPlainText(m_text);
    body->addWidget(m_view, 1, Qt::AlignVCenter);
    root->addLayout(body);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QToolButton(this);
    copy->setObjectName(QStringLiteral("copyButton"));
    copy->setText(QStringLiteral("Kopyala"));
    copy->setFocusPolicy(Qt::TabFocus);
    // Copies m_text, which is the translated and normalised text, not the caller's original.
    connect(copy, &QToolButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(m_text); });
    buttons->addWidget(copy);
    buttons->addStretch(1);
    addAnswerButtons(buttons, turkish);
    root->addLayout(buttons);

    // Width beside the text: a margin on each side, the picture and the spacing between picture
    // and text.
    fitToText(2 * kMargin + pictureSize + kBodySpacing);
}

// Ok and any unlisted value fall through to the Ok caption; '&' marks the keyboard accelerator
// letter.
QString TFConfirmMsgForm::buttonCaption(Button button, bool turkish) {
    switch (button) {
    case Button::Yes:
        return turkish ? QStringLiteral("&Evet") : QStringLiteral("&Yes");
    case Button::No:
        return turkish ? QStringLiteral("&Hayır") : QStringLiteral("&No");
    case Button::Cancel:
        return turkish ? QStringLiteral("&Vazgeç") : QStringLiteral("&Cancel");
    case Button::Ok:
        break;
    }
    return turkish ? QStringLiteral("&Tamam") : QStringLiteral("&OK");
}

// Escape and the close button end here, and the result is reset so an earlier value cannot
// survive.
void TFConfirmMsgForm::reject() {
    m_result = dismissResult(m_kind);
    QDialog::reject();
}

QString TFConfirmMsgForm::chooseText(const QString& text, bool turkish, const Translator& translator) {
    QString chosen = text;
    if (!turkish && translator) {
        const QString translated = translator(text);
        // A translation is used only when it is not blank and differs from the text, so a
        // translator that echoes or returns nothing keeps the original.
        if (!translated.trimmed().isEmpty() && translated != text)
            chosen = translated;
    }
    // Messages built for other systems may carry "\r\n"; the view would show the '\r' as a glyph.
    chosen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after the "\r\n" pass, so a pair becomes one break and only a lone '\r' is turned into
    // a break here.
    chosen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return chosen;
}

// Notices answer Yes however they are closed; a confirmation defaults to No and a three-way one to
// Cancel.
ConfirmResult TFConfirmMsgForm::dismissResult(Kind kind) {
    switch (kind) {
    case Kind::Confirmation:
        return ConfirmResult::No;
    case Kind::ThreeWayConfirmation:
        return ConfirmResult::Cancel;
    case Kind::Information:
    case Kind::Warning:
    case Kind::Error:
        break;
    }
    return ConfirmResult::Yes;
}

void TFConfirmMsgForm::addAnswerButtons(QHBoxLayout* row, bool turkish) {
    const QList<Button> answers = answersOf(m_kind);
    for (const Button answer : answers) {
        auto* button = new QPushButton(buttonCaption(answer, turkish), this);
        button->setMinimumWidth(kAnswerButtonWidth);
        connect(button, &QPushButton::clicked, this, [this, answer] {
            m_result = resultOf(answer);
            // Only Yes and Ok accept the dialog; No and Cancel both reject, and confirmResult
            // tells them apart.
            QDialog::done(m_result == ConfirmResult::Yes ? Accepted : Rejected);
        });
        row->addWidget(button);
        // Each kind lists a button only once, so only the first button becomes the default.
        if (answer == answers.front()) {
            button->setDefault(true);
            button->setFocus();
        }
    }
}

// Width first, from the unwrapped text; then height, from the text wrapped at that width; finally
// only the text view shrinks if the box would not fit the screen.
void TFConfirmMsgForm::fitToText(int besideText) {
    const QRect screenArea = screen()->availableGeometry();

    // A copy, because the view re-wraps its own document at its current width whenever it changes.
    const std::unique_ptr<QTextDocument> document(m_view->document()->clone());
    // -1 turns wrapping off, so the width is that of the longest line.
    document->setTextWidth(-1);
    const int natural = qCeil(document->size().width()) + besideText;
    // Clamped between 450 and the screen width minus 100. For example, a natural width of 380
    // becomes 450, and on a 1920 px wide area 3000 becomes 1820.
    const int width = std::min(std::max(natural, kMinimumWidth), screenArea.width() - kScreenReserve);

    document->setTextWidth(width - besideText);
    // Height of the text wrapped at the width the view will actually have.
    int viewHeight = qCeil(document->size().height());
    m_view->setFixedHeight(viewHeight);

    // Full box height from the layout, with the view fixed at that height.
    int height = sizeHint().height();
    // How far the box would exceed the screen height minus the reserve.
    const int overflow = height - (screenArea.height() - kScreenReserve);
    if (overflow > 0) {
        const int floor = kMinimumVisibleLines * m_view->fontMetrics().lineSpacing();
        // Only the view gives up height, never below three lines, and the text then scrolls. For
        // example, a view of 900 with an overflow of 200 and a floor of 51 becomes 700, and the
        // box loses 200.
        const int shrunk = std::max(viewHeight - overflow, floor);
        height -= viewHeight - shrunk;
        viewHeight = shrunk;
        m_view->setFixedHeight(viewHeight);
    }
    // The fixed size keeps the computed sizes; the user cannot resize the box.
    setFixedSize(width, height);
}

} // namespace mirava
