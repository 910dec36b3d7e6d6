/*
 * Sets up the daily rate list over DOVIZISL, newest date first, with captions and four-decimal
 * formats for the rate columns. A new row is dated at the working date, and a screen menu offers
 * three commands on F2, F3 and F4. The commands need the add right; they then copy rates or open a
 * bank import screen, and they reread the list so that new rows appear.
 */
#include "currency/TFKurGir2.h"

#include "currency/RateCopy.h"
#include "data/TDDSet.h"
#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "screens/TDBGrid.h"

#include <QDateEdit>
#include <QMenuBar>

namespace mirava {

namespace {
// Pairs of column names and captions, in display order, handed to showColumns.
const std::pair<const char*, const char*> kRateColumns[] = {
    {"TARIH", "Tarih"},
    {"KODU", "Döviz Kodu"},
    {"KUR1", "Döviz Alış Kuru"},
    {"KUR2", "Döviz Satış Kuru"},
    {"KUR3", "TCMB Döviz Alış"},
    {"KUR4", "Stok Çevirim Kuru"},
    {"MBDOVSATIS", "TCMB Döviz Satış"},
    {"MBEFALIS", "TCMB Efektif Alış"},
    {"MBEFSATIS", "TCMB Efektif Satış"},
};
} // namespace

TFKurGir2::TFKurGir2(TFSDM& dm) : TFStdDev(dm, "FKurGir2", "Gunluk Kur Girisi") {
    TDDSet& rates = tDBG();
    rates.eTableName = QStringLiteral("DOVIZISL");
    rates.eOrder = QStringLiteral("TARIH DESC, KODU");
    DBG()->showColumns(kRateColumns);
    for (const char* rate : {"KUR1", "KUR2", "KUR3", "KUR4", "MBDOVSATIS", "MBEFALIS", "MBEFSATIS"})
        DBG()->setDisplayFormat(rate, QStringLiteral("###,###.####"));
    // A newly inserted row takes the session's working date, not the calendar date.
    rates.AfterInsert = [this](TDDSet& row) { row.setValue("TARIH", m_dm.ctx().workingDate); };

    QMenuBar* menu = screenMenu();
    QAction* today = menu->addAction(QStringLiteral("F2 : Kurları Bugüne Kopyala"));
    today->setShortcut(Qt::Key_F2);
    QAction* bank = menu->addAction(QStringLiteral("F3 : Kurları Merkez Bankasından Al"));
    bank->setShortcut(Qt::Key_F3);
    QAction* tomorrow = menu->addAction(QStringLiteral("F4 : Yarına Kopyala"));
    tomorrow->setShortcut(Qt::Key_F4);
    for (QAction* action : {today, bank, tomorrow})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addActions({today, bank, tomorrow});
    connect(today, &QAction::triggered, this, showingFailure([this] { copyToToday(); }));
    connect(bank, &QAction::triggered, this, showingFailure([this] { importFromBank(); }));
    connect(tomorrow, &QAction::triggered, this, showingFailure([this] { copyToNextDay(); }));
    resize(1000, 560);
}

FormDefaults TFKurGir2::defaults() const {
    FormDefaults d = TFStdDev::defaults();
    d.dateColumn = QStringLiteral("TARIH");
    d.periodCode = 1;
    return d;
}

QDate TFKurGir2::firstDay() const {
    const auto* first = findChild<QDateEdit*>(QStringLiteral("IlkTarih"));
    // Without an IlkTarih field, the first day falls back to today.
    return first ? first->date() : QDate::currentDate();
}

void TFKurGir2::requireAddRight() const {
    // The copies write rows of their own: they need the right to add rates, as the list does.
    if (!rights().YetkiEkle && !m_dm.ctx().User.isEmpty())
        throw MiravaError(TDDSet::refusalText(TDDSet::ukInsert));
}

void TFKurGir2::reread() {
    // The dataset is closed first so that Filitrele reads it again and picks up the rows a copy
    // wrote.
    tDBG().close();
    Filitrele();
}

void TFKurGir2::copyToToday() {
    // With no rows there is no current date to copy from; the source day is the TARIH of the
    // current row.
    if (tDBG().isEmpty())
        return;
    requireAddRight();
    const QDate day = tDBG().value("TARIH").toDateTime().date();
    if (RateCopy(m_dm).toToday(day, QDate::currentDate()))
        reread();
}

void TFKurGir2::copyToNextDay() {
    requireAddRight();
    if (RateCopy(m_dm).toNextDay(firstDay()))
        reread();
}

void TFKurGir2::importFromBank() {
    requireAddRight();
    // A parameter value other than "0" picks the Northern Cyprus import screen; the default "0"
    // picks the Türkiye one.
    const bool northernCyprus =
        ReadParam("Kur Oku", "Kurlar KKTC Merkez Bankasina Gore", "0") != QLatin1String("0");
    ScreenOpener::ShowModalForm(m_dm, northernCyprus ? "TFWebKurOkuKKTC" : "TFWebKurOku");
    // The list is reread after the import screen returns, whatever it did.
    reread();
}

} // namespace mirava
