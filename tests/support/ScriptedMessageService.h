#pragma once

#include "foundation/IMessageService.h"

#include <QList>
#include <QPair>
#include <QQueue>
#include <QString>

namespace mirava::test {

// Records what the rules show and ask, and answers questions from a script. An unscripted
// question counts as "no"/cancel so a forgotten answer shows up as a failing expectation.
class ScriptedMessageService : public IMessageService {
public:
    enum Kind { Info, Warning, Error, Question, Question3, Prompt, Choice, Wait };
    struct Shown {
        Kind kind;
        QString text;
    };

    void showMsg(const QString& text) override { m_shown.append({Info, text}); }
    void showWarning(const QString& text) override { m_shown.append({Warning, text}); }
    void showError(const QString& text) override { m_shown.append({Error, text}); }
    bool confirm(const QString& text) override;
    ConfirmResult confirm3(const QString& text) override;
    bool promptText(const QString& caption, const QString& label, bool secret, QString& value) override;
    bool choose(const QString& caption, const QStringList& items, int& index) override;
    void showWait(const QString& text) override { m_shown.append({Wait, text}); }
    void hideWait() override {}

    void answerConfirm(ConfirmResult answer) { m_confirms.enqueue(answer); }
    // An empty optional-like entry: pass `cancel` to make the prompt report a cancel.
    void answerPrompt(const QString& text, bool cancel = false) { m_prompts.enqueue({text, cancel}); }
    void answerChoice(int index) { m_choices.enqueue(index); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts(Kind kind) const;
    void clear() { m_shown.clear(); }
    // Drops the answers no question has taken yet.
    void forgetAnswers() {
        m_confirms.clear();
        m_prompts.clear();
        m_choices.clear();
    }

private:
    QList<Shown> m_shown;
    QQueue<ConfirmResult> m_confirms;
    QQueue<QPair<QString, bool>> m_prompts;
    QQueue<int> m_choices;
};

} // namespace mirava::test
