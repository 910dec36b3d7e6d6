/*
 * Every call is logged with its kind, in order, before any scripted answer is taken; confirm and
 * confirm3 draw from one shared queue, while prompts and choices each have their own.
 */
#include "support/ScriptedMessageService.h"

namespace mirava::test {

bool ScriptedMessageService::confirm(const QString& text) {
    m_shown.append({Question, text});
    // Only a scripted Yes gives true; No, Cancel and an empty queue all give false.
    return !m_confirms.isEmpty() && m_confirms.dequeue() == ConfirmResult::Yes;
}

ConfirmResult ScriptedMessageService::confirm3(const QString& text) {
    m_shown.append({Question3, text});
    return m_confirms.isEmpty() ? ConfirmResult::Cancel : m_confirms.dequeue();
}

bool ScriptedMessageService::promptText(const QString& caption, const QString& label, bool, QString& value) {
    m_shown.append({Prompt, caption + "|" + label});
    if (m_prompts.isEmpty())
        return false;
    const auto answer = m_prompts.dequeue();
    // The scripted text is written to value even when that answer is marked as a cancel.
    value = answer.first;
    return !answer.second;
}

bool ScriptedMessageService::choose(const QString& caption, const QStringList&, int& index) {
    m_shown.append({Choice, caption});
    if (m_choices.isEmpty())
        return false;
    // index is left untouched when no choice is scripted.
    index = m_choices.dequeue();
    return true;
}

QStringList ScriptedMessageService::texts(Kind kind) const {
    QStringList result;
    for (const Shown& s : m_shown) {
        if (s.kind == kind)
            result.append(s.text);
    }
    return result;
}

} // namespace mirava::test
