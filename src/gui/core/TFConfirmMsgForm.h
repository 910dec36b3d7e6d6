#pragma once

#include "foundation/IMessageService.h"

#include <QDialog>
#include <QString>
#include <functional>

class QHBoxLayout;
class QTextEdit;

namespace mirava {

// The program's own message screen: every notice and question looks the same whatever its origin,
// stays above the other windows and blocks the whole program until it is answered.
class TFConfirmMsgForm : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Information, Warning, Error, Confirmation, ThreeWayConfirmation };
    enum class Button { Ok, Yes, No, Cancel };
    using Translator = std::function<QString(const QString&)>;

    // `translator` is consulted only when `turkish` is false; an empty translator keeps the text.
    TFConfirmMsgForm(Kind kind, const QString& text, bool turkish, const Translator& translator = {},
                     QWidget* parent = nullptr);

    // Notices answer Yes whichever way they are closed; Escape and the window's close button answer
    // No to a confirmation and Cancel to a three-way confirmation.
    ConfirmResult confirmResult() const { return m_result; }
    // The text on screen: the translation when one was used, with line breaks normalised to '\n'.
    QString messageText() const { return m_text; }

    // Shared with the program's other small dialogs so every answer button reads the same.
    static QString buttonCaption(Button button, bool turkish);

    void reject() override;

private:
    static QString chooseText(const QString& text, bool turkish, const Translator& translator);
    static ConfirmResult dismissResult(Kind kind);

    void addAnswerButtons(QHBoxLayout* row, bool turkish);
    // `besideText`: the width the margins and the picture take beside the message.
    void fitToText(int besideText);

    Kind m_kind;
    QString m_text;
    ConfirmResult m_result;
    QTextEdit* m_view = nullptr;
};

} // namespace mirava
