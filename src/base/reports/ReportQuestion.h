#pragma once

#include <QString>

namespace mirava {

// How a user above the plain desk level wants a report: the question screen of the program. A run
// without windows has none and shows the report.
class ReportQuestion {
public:
    enum class Answer { Preview, Print, Mail, Design, Cancel };

    virtual ~ReportQuestion() = default;
    virtual Answer ask(const QString& templatePath) = 0;

    static ReportQuestion* current();
    static void setCurrent(ReportQuestion* question);
};

} // namespace mirava
