/*
 * Keeps the installed question screen in one global pointer; it is null until setCurrent runs.
 */
#include "reports/ReportQuestion.h"

namespace mirava {

namespace {
ReportQuestion* g_question = nullptr;
} // namespace

ReportQuestion* ReportQuestion::current() {
    return g_question;
}

void ReportQuestion::setCurrent(ReportQuestion* question) {
    g_question = question;
}

} // namespace mirava
