#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

namespace mirava {

class TFSDM;

// "Çapraz Kur": what an amount of one currency is worth in every currency on a day.
class TFCaprazKur : public QDialog {
    Q_OBJECT
public:
    explicit TFCaprazKur(TFSDM& dm, QWidget* parent = nullptr);

    // Starts on a currency and an amount, as the agenda opens it ("TL", 0).
    void start(const QString& currency, double amount);
    // Opens the calculator on a currency and an amount through the screen opener, rights and all.
    static void open(TFSDM& dm, const QString& currency, double amount);

    // "Hesapla": fills the table; false when the amount is no number.
    bool calculate();

private:
    TFSDM& m_dm;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_source = nullptr;
    QDateEdit* m_date = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace mirava
