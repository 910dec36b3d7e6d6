#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

enum class ConfirmResult { Yes, No, Cancel };

// Every question, warning and notice of the business rules goes through this interface, so the
// rules stay headless: the GUI shows the program's message screen, commands use the terminal and
// tests script the answers.
class IMessageService {
public:
    virtual ~IMessageService() = default;

    virtual void showMsg(const QString& text) = 0;
    virtual void showWarning(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    virtual bool confirm(const QString& text) = 0;
    virtual ConfirmResult confirm3(const QString& text) = 0;
    // Asks for one line of text; `secret` hides what is typed. False when the user cancels.
    virtual bool promptText(const QString& caption, const QString& label, bool secret, QString& value) = 0;
    // Offers a list; `index` holds the preselected row and receives the chosen one.
    virtual bool choose(const QString& caption, const QStringList& items, int& index) = 0;
    // The "Lütfen Bekleyiniz..." box: a second call only changes its text.
    virtual void showWait(const QString& text) = 0;
    virtual void hideWait() = 0;
};

} // namespace mirava
