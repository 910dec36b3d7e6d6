#pragma once

#include "foundation/IMessageService.h"

namespace mirava {

// Messages of headless commands: notices on standard error, questions only when a terminal is
// attached (a scheduled run answers "no" and cancels instead of waiting for nobody).
class ConsoleMessageService : public IMessageService {
public:
    void showMsg(const QString& text) override;
    void showWarning(const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& text) override;
    ConfirmResult confirm3(const QString& text) override;
    bool promptText(const QString& caption, const QString& label, bool secret, QString& value) override;
    bool choose(const QString& caption, const QStringList& items, int& index) override;
    void showWait(const QString& text) override;
    void hideWait() override;

    // The service of headless runs and of the time before any window exists.
    static ConsoleMessageService& instance();

    static bool interactive();
    // Reads one line from the terminal, without echo when `secret`.
    static bool readLine(bool secret, QString& line);
};

} // namespace mirava
