/*
 * Runs TFRSor modally over the active window and returns its answer, which stays Cancel when the
 * dialog is closed without a choice.
 */
#include "reports/ReportQuestionDialog.h"

#include "reports/TFRSor.h"

#include <QApplication>

namespace mirava {

ReportQuestion::Answer ReportQuestionDialog::ask(const QString& templatePath) {
    TFRSor question(m_dm, templatePath, QApplication::activeWindow());
    question.exec();
    return question.answer();
}

} // namespace mirava
