/*
 * Dialog for the month-end contract runs. The user picks a year (2000 to 2100) and a month, and
 * each of the two run buttons calls a MonthlyRuns step for that period behind the data module's
 * wait box. The text the run returns goes both to the status label and to a message. year() and
 * month() read the widgets at run time, so the period can change between runs.
 */
#include "members/TFDonemIslem.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/IMessageService.h"
#include "members/MonthlyRuns.h"
#include "screens/CommandButton.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mirava {

TFDonemIslem::TFDonemIslem(TFSDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FDonemIslem"));
    setWindowTitle(QStringLiteral("Aylık Sözleşme İşlemleri"));
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("edYil"));
    m_year->setRange(2000, 2100);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("cbAy"));
    for (const char* name : {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos",
                             "Eylül", "Ekim", "Kasım", "Aralık"})
        m_month->addItem(QString::fromUtf8(name));
    // The dialog opens on the current month until setPeriodStart gives another.
    setPeriodStart(QDate::currentDate());
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblDurum"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Yıl"), m_year);
    form->addRow(QStringLiteral("Ay"), m_month);
    auto* payments = new CommandButton(
        QStringLiteral("Ödeme Kayıtlarını Oluştur"), [this] { createPayments(); }, this);
    payments->setObjectName(QStringLiteral("btnOdeme"));
    auto* accruals = new CommandButton(
        QStringLiteral("Tahakkukları Oluştur"), [this] { createAccruals(); }, this);
    accruals->setObjectName(QStringLiteral("btnTahakkuk"));
    auto* close = new CommandButton(
        QStringLiteral("Kapat"), [this] { accept(); }, this);
    close->setObjectName(QStringLiteral("btnKapat"));
    // With auto-default off, Enter in the year box neither starts a run nor closes the dialog.
    for (QPushButton* button : {static_cast<QPushButton*>(payments), static_cast<QPushButton*>(accruals),
                                static_cast<QPushButton*>(close)})
        button->setAutoDefault(false);
    auto* commands = new QHBoxLayout;
    commands->addWidget(payments);
    commands->addWidget(accruals);
    commands->addStretch(1);
    commands->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addLayout(commands);
}

void TFDonemIslem::setPeriodStart(const QDate& day) {
    m_year->setValue(day.year());
    m_month->setCurrentIndex(day.month() - 1);
}

int TFDonemIslem::year() const {
    return m_year->value();
}

int TFDonemIslem::month() const {
    return m_month->currentIndex() + 1;
}

QString TFDonemIslem::statusText() const {
    return m_status->text();
}

void TFDonemIslem::runWaiting(const QString& text, const std::function<QString()>& run) {
    m_dm.messages().showWait(text);
    QString outcome;
    // On any exception the wait box is hidden and the exception rethrown, leaving the status label
    // as it was.
    try {
        outcome = run();
    } catch (...) {
        m_dm.messages().hideWait();
        throw;
    }
    m_dm.messages().hideWait();
    m_status->setText(outcome);
    m_dm.messages().showMsg(outcome);
}

void TFDonemIslem::createPayments() {
    runWaiting(QStringLiteral("Ödeme kayıtları oluşturuluyor..."), [this] {
        // Each run builds its own MonthlyRuns on the data module.
        MonthlyRuns(m_dm).payments(year(), month());
        return MonthlyRuns::paymentsDoneText(year(), month());
    });
}

void TFDonemIslem::createAccruals() {
    runWaiting(QStringLiteral("Tahakkuklar oluşturuluyor..."), [this] {
        MonthlyRuns(m_dm).accruals(year(), month());
        return MonthlyRuns::accrualsDoneText(year(), month());
    });
}

} // namespace mirava
