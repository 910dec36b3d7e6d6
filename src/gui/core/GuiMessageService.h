#pragma once

#include "core/TFConfirmMsgForm.h"
#include "foundation/IMessageService.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QDialogButtonBox;
class QFrame;
class QLabel;

namespace mirava {

// Answers the business rules' questions on screen: notices and confirmations through the program's
// message screen, one-line answers and list choices through small dialogs, and the wait box.
class GuiMessageService : public IMessageService {
public:
    using Translator = TFConfirmMsgForm::Translator;
    // Two-letter code of the user's language; asked afresh for every message so a language change
    // takes effect at once.
    using LanguageSource = std::function<QString()>;

    // An empty language source, or one answering "" or "tr", keeps the Turkish texts.
    GuiMessageService(Translator translator, LanguageSource language);
    ~GuiMessageService() override;

    void showMsg(const QString& text) override;
    void showWarning(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text) override;
    ConfirmResult confirm3(const QString& text) override;
    bool promptText(const QString& caption, const QString& label, bool secret, QString& value) override;
    bool choose(const QString& caption, const QStringList& items, int& index) override;
    void showWait(const QString& text) override;
    void hideWait() override;

private:
    ConfirmResult ask(TFConfirmMsgForm::Kind kind, const QString& text) const;
    bool turkish() const;
    QDialogButtonBox* addAnswerButtons(QDialog& dialog) const;
    void buildWaitBox();

    Translator m_translator;
    LanguageSource m_language;
    std::unique_ptr<QFrame> m_waitBox;
    QLabel* m_waitText = nullptr;
};

} // namespace mirava
