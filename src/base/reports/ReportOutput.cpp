/*
 * Keeps the one installed output in a global; it is null until setCurrent runs.
 */
#include "reports/ReportOutput.h"

namespace mirava {

namespace {
ReportOutput* g_output = nullptr;
} // namespace

ReportOutput* ReportOutput::current() {
    return g_output;
}

void ReportOutput::setCurrent(ReportOutput* output) {
    g_output = output;
}

} // namespace mirava
