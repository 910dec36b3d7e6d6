#pragma once

#include "reports/ReportQuestion.h"

#include <QDialog>

namespace mirava {

class TFSDM;

// The question of how to proceed with a report, for users who may also design it.
class TFRSor : public QDialog {
    Q_OBJECT
public:
    using Answer = ReportQuestion::Answer;

    TFRSor(TFSDM& dm, const QString& templatePath, QWidget* parent = nullptr);

    Answer answer() const { return m_answer; }

private:
    void choose(Answer answer);
    void fetchAgain();
    void upload();

    TFSDM& m_dm;
    QString m_path;
    Answer m_answer = Answer::Cancel;
};

} // namespace mirava
