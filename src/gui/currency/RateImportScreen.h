#pragma once

#include "currency/BankRate.h"
#include "currency/RateDocument.h"
#include "currency/RateImport.h"

#include <QDialog>
#include <QVector>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mirava {

class TFSDM;

// The central bank import: the day's file is fetched, its values shown in a grid and transferred
// into the daily rates. The Türkiye screen transfers as soon as the values are read and closes;
// the Northern Cyprus screen keeps copies of the files it read and waits for "Kurları Programa Aktar".
class RateImportScreen : public QDialog {
    Q_OBJECT
public:
    RateImportScreen(TFSDM& dm, RateBank bank, const QString& objectName, const QString& caption,
                     QWidget* parent = nullptr);

    QDate day() const;
    void setDay(const QDate& day);
    // "Tarihli Kurları &Oku": false when nothing could be read.
    bool readDay();
    // "Kurları Programa Aktar": the rows read go under the day they were read for; without rows (none
    // read yet, or the date changed since) it throws MiravaError asking for a reading first.
    void transfer();
    const QVector<BankRate>& rows() const { return m_rows; }
    QString statusText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reading and transferring both stop with a message on a refusal; the screen stays usable.
    void showRows();
    void forgetRows();
    // A date other than the one the rows were read for drops them: they are read again for it.
    void dayChanged(const QDate& shown);
    std::optional<RateDocument> fetchWaiting(const QDate& day);

    TFSDM& m_dm;
    RateImport m_import;
    QString m_euroCode;
    QDateEdit* m_day = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_transfer = nullptr;
    QLabel* m_status = nullptr;
    QVector<BankRate> m_rows;
    QDate m_rowsDay; // the day m_rows were read for
    bool m_shown = false;
};

} // namespace mirava
