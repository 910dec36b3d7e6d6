/*
 * Implements IMessageService on a POSIX terminal. Every notice, question and prompt goes to
 * standard error, and answers are read a line at a time from standard input through std::cin.
 * Questions, prompts and choices first check interactive(); without a terminal on both streams
 * they return their refusing answer at once. readLine turns off terminal echo for secrets and
 * restores the saved settings afterwards.
 */
#include "foundation/ConsoleMessageService.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace mirava {

namespace {
void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

QString ask(const QString& question) {
    print(question);
    QString answer;
    ConsoleMessageService::readLine(false, answer);
    // Trimmed and lower-cased, so " E " and "Evet" both match the answers that are checked.
    return answer.trimmed().toLower();
}
} // namespace

ConsoleMessageService& ConsoleMessageService::instance() {
    static ConsoleMessageService console;
    return console;
}

bool ConsoleMessageService::interactive() {
    return isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
}

bool ConsoleMessageService::readLine(bool secret, QString& line) {
    termios saved{};
    // Echo is hidden only when the current settings could be read, so there is always something
    // real to restore.
    const bool hide = secret && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hide) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards anything typed before the prompt.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string input;
    // At end of input this returns false and the line comes back empty.
    const bool ok = static_cast<bool>(std::getline(std::cin, input));
    if (hide) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the newline is written here.
        std::fputc('\n', stderr);
    }
    line = QString::fromStdString(input);
    return ok;
}

void ConsoleMessageService::showMsg(const QString& text) {
    print(text);
}

void ConsoleMessageService::showWarning(const QString& text) {
    print(text);
}

void ConsoleMessageService::showError(const QString& text) {
    print(text);
}

bool ConsoleMessageService::confirm(const QString& text) {
    if (!interactive())
        return false;
    const QString answer = ask(text + " [e/h]");
    // Any other answer, including an empty one, counts as no.
    return answer == "e" || answer == "evet" || answer == "y" || answer == "yes";
}

ConfirmResult ConsoleMessageService::confirm3(const QString& text) {
    if (!interactive())
        return ConfirmResult::Cancel;
    const QString answer = ask(text + " [e/h/v]");
    if (answer == "e" || answer == "evet" || answer == "y" || answer == "yes")
        return ConfirmResult::Yes;
    if (answer == "h" || answer == "hayır" || answer == "n" || answer == "no")
        return ConfirmResult::No;
    return ConfirmResult::Cancel;
}

bool ConsoleMessageService::promptText(const QString& caption, const QString& label, bool secret,
                                       QString& value) {
    if (!interactive())
        return false;
    std::fputs((caption + " - " + label + ": ").toUtf8().constData(), stderr);
    std::fflush(stderr);
    return readLine(secret, value);
}

bool ConsoleMessageService::choose(const QString& caption, const QStringList& items, int& index) {
    if (!interactive() || items.isEmpty())
        return false;
    print(caption);
    for (int i = 0; i < items.size(); ++i)
        print(QStringLiteral("%1) %2").arg(i + 1).arg(items[i]));
    bool ok = false;
    // Items are numbered from 1; with 3 items, "2" gives index 1. Text or a number out of range
    // returns false and leaves index unchanged.
    const int chosen = ask(QStringLiteral("?")).toInt(&ok);
    if (!ok || chosen < 1 || chosen > items.size())
        return false;
    index = chosen - 1;
    return true;
}

void ConsoleMessageService::showWait(const QString& text) {
    // Only a person at a terminal wants to watch; a log of a scheduled run would fill with these.
    if (!isatty(STDERR_FILENO))
        return;
    // "\r\033[K" moves to the line start and clears it, so each wait text overwrites the previous
    // one on the same line.
    std::fputs(("\r\033[K" + text).toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void ConsoleMessageService::hideWait() {
    if (!isatty(STDERR_FILENO))
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

} // namespace mirava
