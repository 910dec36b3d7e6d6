#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace mirava {

class TFSDM;

// The month-end runs of the contracts for a chosen year and month: the payment schedule rows and
// the daily-usage accruals.
class TFDonemIslem : public QDialog {
    Q_OBJECT
public:
    explicit TFDonemIslem(TFSDM& dm, QWidget* parent = nullptr);

    // The month the dialog starts on: the invoice screen hands over its period's first day.
    void setPeriodStart(const QDate& day);
    int year() const;
    int month() const;
    void createPayments();
    void createAccruals();
    QString statusText() const;

private:
    // Runs one month-end run behind the wait box and shows what it did.
    void runWaiting(const QString& text, const std::function<QString()>& run);

    TFSDM& m_dm;
    QSpinBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace mirava
