/*
 * Shows the business rules' messages and questions on screen. Every notice and confirmation goes
 * through ask, which builds one TFConfirmMsgForm in the current language and returns its answer.
 * Text prompts and list choices each build a fresh plain dialog with the same Ok and Cancel
 * captions. The language is read through turkish() on every call, so captions follow a change at
 * once. The wait box is one frameless top-level frame, built on first use by showWait and kept
 * until the service is destroyed; hideWait only hides it.
 */
#include "core/GuiMessageService.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

namespace mirava {

namespace {

// Used as both the wait box's window title and its bold heading, and it stays Turkish whatever the
// language.
const QString kWaitHeading = QStringLiteral("Lütfen Bekleyiniz...");
// Minimum width shared by the prompt, the choice dialog and the wait box.
constexpr int kDialogWidth = 360;

} // namespace

GuiMessageService::GuiMessageService(Translator translator, LanguageSource language)
    : m_translator(std::move(translator)), m_language(std::move(language)) {}

GuiMessageService::~GuiMessageService() = default;

void GuiMessageService::showMsg(const QString& text) {
    ask(TFConfirmMsgForm::Kind::Information, text);
}

void GuiMessageService::showWarning(const QString& text) {
    ask(TFConfirmMsgForm::Kind::Warning, text);
}

void GuiMessageService::showError(const QString& text) {
    ask(TFConfirmMsgForm::Kind::Error, text);
}

// Escape or the close button answers No, so only an explicit Yes returns true.
bool GuiMessageService::confirm(const QString& text) {
    return ask(TFConfirmMsgForm::Kind::Confirmation, text) == ConfirmResult::Yes;
}

ConfirmResult GuiMessageService::confirm3(const QString& text) {
    return ask(TFConfirmMsgForm::Kind::ThreeWayConfirmation, text);
}

bool GuiMessageService::promptText(const QString& caption, const QString& label, bool secret,
                                   QString& value) {
    // The dialog lives on the stack with no parent, so every child created with &dialog as parent
    // dies on return; the edit's text is read before that.
    QDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setMinimumWidth(kDialogWidth);
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(label, &dialog);
    auto* edit = new QLineEdit(value, &dialog);
    // With secret set, the initial value is shown masked too.
    edit->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    prompt->setBuddy(edit);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(addAnswerButtons(dialog));
    // On cancel, value keeps what the caller passed in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = edit->text();
    return true;
}

bool GuiMessageService::choose(const QString& caption, const QStringList& items, int& index) {
    QDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setMinimumWidth(kDialogWidth);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems(items);
    // An index out of range falls back to row 0, for example -1, or 5 with three items.
    list->setCurrentRow(index >= 0 && index < items.size() ? index : 0);
    layout->addWidget(list);
    QDialogButtonBox* answers = addAnswerButtons(dialog);
    layout->addWidget(answers);
    // Nothing chosen, nothing to accept: an empty list can only be cancelled.
    QPushButton* ok = answers->button(QDialogButtonBox::Ok);
    ok->setEnabled(list->currentRow() >= 0);
    QObject::connect(list, &QListWidget::currentRowChanged, ok, [ok](int row) { ok->setEnabled(row >= 0); });
    // Double-click or Enter on a row accepts at once, as Ok would.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return false;
    // index changes only on success.
    index = list->currentRow();
    return true;
}

void GuiMessageService::showWait(const QString& text) {
    if (!m_waitBox)
        buildWaitBox();
    m_waitText->setText(text);
    // Resized to the new text before the frame is measured, so the centring below uses the current
    // size.
    m_waitBox->adjustSize();
    QRect frame = m_waitBox->frameGeometry();
    // Centred on the primary screen's free area, not on any window.
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    m_waitBox->move(frame.topLeft());
    m_waitBox->show();
    m_waitBox->raise();
    // The caller keeps the event loop busy with its long job, so the box must paint now or never.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void GuiMessageService::hideWait() {
    // Nothing to hide if showWait was never called.
    if (m_waitBox)
        m_waitBox->hide();
}

ConfirmResult GuiMessageService::ask(TFConfirmMsgForm::Kind kind, const QString& text) const {
    // The form is modal, and exec returns once the user answers or dismisses it; confirmResult
    // then holds the answer, or the kind's dismiss default.
    TFConfirmMsgForm form(kind, text, turkish(), m_translator);
    form.exec();
    return form.confirmResult();
}

bool GuiMessageService::turkish() const {
    if (!m_language)
        return true;
    // With no source the texts are Turkish. Otherwise only the first two letters count, without
    // regard to case, so "", "TR" and "tr-TR" give Turkish and "en" does not.
    const QString code = m_language().trimmed();
    return code.isEmpty() || code.left(2).compare(QStringLiteral("tr"), Qt::CaseInsensitive) == 0;
}

// The captions come from the message screen's buttonCaption so all dialogs read the same; the box
// is parented to, and owned by, the dialog.
QDialogButtonBox* GuiMessageService::addAnswerButtons(QDialog& dialog) const {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    const bool inTurkish = turkish();
    box->button(QDialogButtonBox::Ok)
        ->setText(TFConfirmMsgForm::buttonCaption(TFConfirmMsgForm::Button::Ok, inTurkish));
    box->button(QDialogButtonBox::Cancel)
        ->setText(TFConfirmMsgForm::buttonCaption(TFConfirmMsgForm::Button::Cancel, inTurkish));
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

void GuiMessageService::buildWaitBox() {
    // Owned by m_waitBox, not by any window. Tool and StaysOnTop keep it above the other windows,
    // and WA_ShowWithoutActivating leaves focus where it was.
    m_waitBox =
        std::make_unique<QFrame>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_waitBox->setWindowTitle(kWaitHeading);
    m_waitBox->setFrameShape(QFrame::Box);
    m_waitBox->setAttribute(Qt::WA_ShowWithoutActivating);
    m_waitBox->setMinimumWidth(kDialogWidth);
    auto* layout = new QVBoxLayout(m_waitBox.get());
    layout->setContentsMargins(24, 18, 24, 18);
    auto* heading = new QLabel(kWaitHeading, m_waitBox.get());
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    // The only child kept, because showWait rewrites it; the frame owns it.
    m_waitText = new QLabel(m_waitBox.get());
    m_waitText->setAlignment(Qt::AlignCenter);
    m_waitText->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(m_waitText);
}

} // namespace mirava
