#pragma once

#include "reports/ReportQuestion.h"

namespace mirava {

class TFSDM;

// The program's report question: TFRSor over the active window.
class ReportQuestionDialog : public ReportQuestion {
public:
    explicit ReportQuestionDialog(TFSDM& dm) : m_dm(dm) {}
    Answer ask(const QString& templatePath) override;

private:
    TFSDM& m_dm;
};

} // namespace mirava
