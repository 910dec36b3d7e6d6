/*
 * Drives a dialog that fetches one day's bank rate document, lists its rows in a six-column grid
 * and writes them into the daily rates. On first show, a deferred step makes sure a euro currency
 * exists, probes the latest address and reads the shown day. readDay fetches through fetchWaiting
 * under a wait box and stores the rows together with the day they were read for. For the Türkiye
 * bank it transfers at once. A date change drops rows read for another day, so transfer only ever
 * writes rows under m_rowsDay, and the transfer button is enabled only while rows are held.
 */
#include "currency/RateImportScreen.h"

#include "currency/CurrencyList.h"
#include "currency/RateTransfer.h"
#include "currency/TcmbCurrencies.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "foundation/IMessageService.h"
#include "screens/ShowingFailure.h"
#include "screens/WaitingWork.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Auto-default is off so that Enter in the dialog does not press whichever button last had focus.
QPushButton* importButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

RateImportScreen::RateImportScreen(TFSDM& dm, RateBank bank, const QString& objectName,
                                   const QString& caption, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_import(RateImportSettings::read(dm, bank)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    m_day = new QDateEdit(QDate::currentDate(), this);
    m_day->setObjectName(QStringLiteral("edTarih"));
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    QPushButton* read = importButton(this, "btnOku", QStringLiteral("Tarihli Kurları &Oku"));
    m_transfer = importButton(this, "btnAktar", QStringLiteral("Kurları Programa Aktar"));
    // Stays disabled until showRows has rows to offer.
    m_transfer->setEnabled(false);
    QPushButton* close = importButton(this, "btnKapat", QStringLiteral("&Kapat"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tarih :"), this));
    top->addWidget(m_day);
    top->addWidget(read);
    top->addStretch(1);
    top->addWidget(m_transfer);
    top->addWidget(close);

    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("grdKurlar"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Kodu"), QStringLiteral("Adı"),
                                       QStringLiteral("Döviz Alış"), QStringLiteral("Döviz Satış"),
                                       QStringLiteral("Efektif Alış"), QStringLiteral("Efektif Satış")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblDurum"));
    m_status->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
    resize(760, 440);

    // Reading and transferring run inside showingFailure, so an error thrown by them becomes a
    // message instead of leaving the slot.
    connect(read, &QPushButton::clicked, this, showingFailure([this] { readDay(); }));
    connect(m_transfer, &QPushButton::clicked, this, showingFailure([this] { transfer(); }));
    connect(m_day, &QDateEdit::dateChanged, this, &RateImportScreen::dayChanged);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QDate RateImportScreen::day() const {
    return m_day->date();
}

void RateImportScreen::setDay(const QDate& day) {
    m_day->setDate(day);
}

QString RateImportScreen::statusText() const {
    return m_status->text();
}

void RateImportScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The guard keeps the automatic reading to the first show; hiding and showing the dialog again
    // does not read again.
    if (m_shown)
        return;
    m_shown = true;
    // The first reading runs once the window is on the screen, so the wait box has a window to sit on.
    QTimer::singleShot(0, this, showingFailure([this] {
                           // The euro code is made sure of before anything is read, since a
                           // Türkiye transfer passes it to the TCMB currency list.
                           m_euroCode = CurrencyList(m_dm).ensureEuro();
                           QString failure;
                           WaitingWork::run(this, m_import.settings().addresses.latestUrl,
                                            [this, &failure] { failure = m_import.probeLatest(); });
                           // A failed probe is only reported; readDay still runs and does its own
                           // fetch.
                           if (!failure.isEmpty())
                               ShowError(failure);
                           readDay();
                       }));
}

std::optional<RateDocument> RateImportScreen::fetchWaiting(const QDate& day) {
    std::optional<RateDocument> document;
    QString failure;
    // The current time is taken before the wait starts and handed to fetch along with the day.
    const QDateTime now = QDateTime::currentDateTime();
    WaitingWork::run(this, QStringLiteral("Kurlar okunuyor..."), [this, &document, &failure, day, now] {
        document = m_import.fetch(day, now, &failure);
    });
    // On success the status shows the document's address. On failure it shows the reason, and if
    // the user agrees to the manual entry question, the dialog closes with reject.
    if (document) {
        m_status->setText(document->url);
        return document;
    }
    m_status->setText(failure);
    if (m_dm.messages().confirm(RateImport::manualEntryQuestion()))
        reject();
    return std::nullopt;
}

bool RateImportScreen::readDay() {
    // Old rows are dropped first, so a failed fetch leaves an empty grid and a disabled transfer
    // button rather than the previous values.
    forgetRows();
    const QDate wanted = day();
    const auto document = fetchWaiting(wanted);
    if (!document)
        return false;
    // Only the Northern Cyprus bank keeps a copy of the fetched document.
    if (m_import.bank() == RateBank::NorthernCyprus)
        m_import.saveCopy(m_dm, *document);
    m_rows = m_import.read(*document);
    // The day asked for is recorded with the rows, so transfer writes under the day actually read
    // even if the field is touched later.
    m_rowsDay = wanted;
    showRows();
    // For Türkiye, reading leads straight into transfer, which on success accepts and closes the
    // dialog.
    if (m_import.bank() == RateBank::Turkiye)
        transfer();
    return true;
}

void RateImportScreen::forgetRows() {
    m_rows.clear();
    m_rowsDay = QDate();
    showRows();
}

void RateImportScreen::dayChanged(const QDate& shown) {
    // Nothing is dropped when no rows are held, or when the field shows the day they were read
    // for. Example: rows read for 01.03 with the date then set to 02.03 are dropped, and the
    // status names both days.
    if (m_rows.isEmpty() || shown == m_rowsDay)
        return;
    // Rows read for one day are never written under another.
    const QString read = m_rowsDay.toString(QStringLiteral("dd.MM.yyyy"));
    forgetRows();
    m_status->setText(TranslateFormat(QStringLiteral("Tarih değişti: %1 için okunan kurlar bırakıldı; %2 "
                                                     "tarihli kurları aktarmak için önce \"Tarihli Kurları "
                                                     "Oku\" ile okuyunuz."),
                                      {read, shown.toString(QStringLiteral("dd.MM.yyyy"))}));
}

void RateImportScreen::showRows() {
    // The grid is refilled from m_rows each time; columns 2 to 5 hold the four rate figures and
    // are right aligned.
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const BankRate& rate = m_rows[r];
        const QString values[] = {rate.code,         rate.name,           rate.forexBuying,
                                  rate.forexSelling, rate.banknoteBuying, rate.banknoteSelling};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(values[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->resizeColumnsToContents();
    // Besides the constructor, this is the only place the transfer button's state is set, so it
    // tracks whether rows are held.
    m_transfer->setEnabled(!m_rows.isEmpty());
}

void RateImportScreen::transfer() {
    if (m_rows.isEmpty())
        throw MiravaError(TranslateText(QStringLiteral(
            "Aktarılacak kur yok; önce \"Tarihli Kurları Oku\" ile günün kurlarını okuyunuz.")));
    // If the first-show step has not set the euro code, it is made sure of here.
    if (m_euroCode.isEmpty())
        m_euroCode = CurrencyList(m_dm).ensureEuro();
    // The rows go under the day they were read for, which is the day the date field shows.
    const QDate target = m_rowsDay;
    RateTransfer writer(m_dm);
    // Türkiye rows go through the TCMB currency list built around the euro code and the negation
    // of the addresses' xml setting; Northern Cyprus rows are written directly.
    const bool done =
        m_import.bank() == RateBank::Turkiye
            ? writer.fromTcmb(target, TcmbCurrencies::list(m_euroCode, !m_import.settings().addresses.xml),
                              m_rows)
            : writer.fromKktc(target, m_rows);
    // A false result returns quietly, leaving the rows and the status as they were.
    if (!done)
        return;
    m_status->setText(RateTransfer::doneText(target));
    // Türkiye closes the dialog with accept; Northern Cyprus stays open and also shows the done
    // text in a message box.
    if (m_import.bank() == RateBank::Turkiye)
        accept();
    else
        m_dm.messages().showMsg(RateTransfer::doneText(target));
}

} // namespace mirava
