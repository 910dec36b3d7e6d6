/*
 * Shows UYEISLEM rows of a one-month period on four tabs: all, accruals, invoices and payments.
 * InvoiceTracking supplies each tab's condition and the bulk realise. Changing the tab runs
 * showTab, which sets TabFilitresi, swaps the grid columns, switches between list and card editing
 * and reloads through Filitrele; Filitrele first pulls the period end back into the start's month.
 * A command bar above the list realises selected rows, adds the month's runs, invoices up to the
 * period end and opens the member card. The card shows the amount converted by KUR and the
 * member's stored payment cards.
 */
#include "account/TFUYEFATURA.h"

#include "account/InvoiceRun.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/ContractStore.h"
#include "members/MonthlyRuns.h"
#include "members/PaymentCardsBox.h"
#include "screens/CardEditors.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace mirava {

namespace {

using Tab = InvoiceTracking::Tab;
using Column = std::pair<const char*, const char*>;

// This is the order of the tabs in the bar. showTab relies on int(tab) being the tab's position
// here, with Payment at index 3.
const Tab kTabs[] = {Tab::All, Tab::Accrual, Tab::Invoice, Tab::Payment};

// Every tab gets the six leading columns, GERCEK, the member name and the rate. GELIR appears only
// on All and Accrual, TAHSILAT only on All and Payment, and the five invoice columns only on All
// and Invoice. So Payment shows 10 columns and All shows 16.
QVector<Column> columnsOf(Tab tab) {
    QVector<Column> columns{{"TARIH", "Tarih"},       {"EVRAKNO", "Sözleşme No"}, {"SOZLESME", "Sözleşme"},
                            {"ACIKLAMA", "Açıklama"}, {"ISLEM", "İşlem"},         {"DOVIZ", "Döviz"}};
    if (tab == Tab::All || tab == Tab::Accrual)
        columns.append(Column{"GELIR", "Gelir"});
    if (tab == Tab::All || tab == Tab::Payment)
        columns.append(Column{"TAHSILAT", "Tahsilat"});
    columns.append(Column{"GERCEK", "Gerçekleşti"});
    if (tab == Tab::All || tab == Tab::Invoice)
        columns += QVector<Column>{{"FATURALANAN", "Faturalanan"},
                                   {"FATURALANANTL", "Faturalanan(TL)"},
                                   {"FATNO", "FatNo"},
                                   {"YAZDIRMA_TARIHI", "Yaz.Tarihi"},
                                   {"YAZDIRILDI", "Yazdırıldı"}};
    columns += QVector<Column>{{"UYEADISOYADI", "Üye Adı Soyadı"}, {"KUR", "Kur"}};
    return columns;
}

} // namespace

TFUYEFATURA::TFUYEFATURA(TFSDM& dm) : TFStdDev(dm, "FUYEFATURA", "Üye Fatura Ödeme Takip"), m_tracking(dm) {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("UYEISLEM");
    // Besides every UYEISLEM column, the statement adds the contract text and the member's full
    // name. It also adds the invoiced and collected amounts times KUR, with a missing rate counted
    // as 1, and YAZDIRILDI, which is 1 once a print date is stored.
    list.eColumns =
        "UYEISLEM.*, " + ContractStore::contractText(QStringLiteral("UYEISLEM.UYELIKID")) +
        " AS SOZLESME, (SELECT COALESCE(M.ADI, '') || ' ' || COALESCE(M.SOYADI, '') FROM UYEKART M "
        "WHERE M.UYEID = UYEISLEM.UYEID) AS UYEADISOYADI, "
        "COALESCE(FATURALANAN, 0) * COALESCE(KUR, 1) AS FATURALANANTL, "
        "COALESCE(TAHSILAT, 0) * COALESCE(KUR, 1) AS TAHSILAT_TL, "
        "CASE WHEN YAZDIRMA_TARIHI IS NULL THEN 0 ELSE 1 END AS YAZDIRILDI";
    list.eOrder = QStringLiteral("TARIH");
    // The tracker gets the list plus two callbacks rather than values, so the tab and the date are
    // read at the moment each callback is called.
    m_tracking.attach(
        list, [this] { return currentTab(); }, [] { return QDate::currentDate(); });
    // These five columns come from expressions in the statement, not from UYEISLEM, and are marked
    // as not being data columns.
    for (const char* field : {"SOZLESME", "UYEADISOYADI", "FATURALANANTL", "TAHSILAT_TL", "YAZDIRILDI"})
        DBG()->setDataColumn(QString::fromLatin1(field), false);
    // Realised rows stand out, so what is still to be collected is seen at a glance.
    DBG()->setRowLook([](const TDDSet& rows, int row, int role) -> QVariant {
        // Only the font role of rows with a nonzero GERCEK is answered. Every other role and row
        // gets an empty QVariant and keeps the grid's default look.
        if (role != Qt::FontRole || rows.value(row, rows.fieldIndex(QStringLiteral("GERCEK"))).toInt() == 0)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    });

    m_kinds = new QTabBar(this);
    m_kinds->setObjectName("tabKinds");
    m_kinds->setShape(QTabBar::RoundedSouth);
    for (const Tab tab : kTabs)
        m_kinds->addTab(InvoiceTracking::tabCaption(tab));
    // The tab bar goes to the bottom of the list page's layout, which is cast to QVBoxLayout.
    // Without a TSG child, the bar is not placed.
    if (auto* listPage = findChild<QWidget*>(QStringLiteral("TSG")))
        static_cast<QVBoxLayout*>(listPage->layout())->addWidget(m_kinds);
    buildCommands();
    buildCard();
    // Index 3 is chosen before the signal is connected, so it does not run showTab; the explicit
    // call below loads the payment tab once.
    m_kinds->setCurrentIndex(3);
    connect(m_kinds, &QTabBar::currentChanged, this, [this] { showTab(currentTab()); });
    showTab(Tab::Payment);
    resize(1100, 620);
}

void TFUYEFATURA::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFUYEFATURA"),
                                 [](TFSDM& dm) { return new TFUYEFATURA(dm); });
}

FormDefaults TFUYEFATURA::defaults() const {
    FormDefaults d = TFStdDev::defaults();
    d.dateColumn = QStringLiteral("TARIH");
    d.periodCode = 2;
    d.listEditable = true;
    return d;
}

InvoiceTracking::Tab TFUYEFATURA::currentTab() const {
    // Without a bar, the payment tab is assumed. qBound keeps the index inside kTabs, so the -1 of
    // an empty bar reads as All.
    const int index = m_kinds ? m_kinds->currentIndex() : 3;
    return kTabs[qBound(0, index, 3)];
}

void TFUYEFATURA::showTab(Tab tab) {
    // When the bar shows another tab, only the index is moved. currentChanged then calls showTab
    // again, and that second call, finding the index in place, does the loading.
    if (m_kinds->currentIndex() != int(tab)) {
        m_kinds->setCurrentIndex(int(tab));
        return;
    }
    TabFilitresi = InvoiceTracking::tabCondition(tab);
    DBG()->showColumns(columnsOf(tab));
    // Payments are kept on the card; the other kinds in the list, which has no card to show.
    DBG()->setEditable(tab != Tab::Payment);
    AGor->setVisible(tab == Tab::Payment);
    // The list is closed before Filitrele so it reopens with the new tab condition and columns.
    tDBG().close();
    Filitrele();
}

QDate TFUYEFATURA::periodFirst() const {
    // Both period ends come from the IlkTarih and SonTarih date editors, found by name; today is
    // used when an editor is missing.
    const auto* first = findChild<QDateEdit*>(QStringLiteral("IlkTarih"));
    return first ? first->date() : QDate::currentDate();
}

QDate TFUYEFATURA::periodLast() const {
    const auto* last = findChild<QDateEdit*>(QStringLiteral("SonTarih"));
    return last ? last->date() : QDate::currentDate();
}

bool TFUYEFATURA::Filitrele() {
    // The screen works one month at a time: a period reaching into another month ends with the first.
    const QDate last = InvoiceTracking::periodLast(periodFirst(), periodLast());
    if (auto* lastEdit = findChild<QDateEdit*>(QStringLiteral("SonTarih"));
        lastEdit && last != lastEdit->date()) {
        // The end is corrected with the editor's signals blocked, so moving it does not set off
        // its own change handling before the base Filitrele runs.
        const QSignalBlocker quiet(lastEdit);
        lastEdit->setDate(last);
    }
    return TFStdDev::Filitrele();
}

void TFUYEFATURA::buildCommands() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each command pairs a caption with its handler. Buttons are named btn plus the caption
    // without spaces, so Faturalandır gives btnFaturalandır.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Gerçekleştir", [this] { realise(); }},
        {"İşlemleri Ekle", [this] { addMonthlyRows(); }},
        {"Faturalandır", [this] { invoice(); }},
        {"Üye Kartı", [this] { openMemberCard(); }},
    };
    for (const auto& [caption, command] : commands) {
        auto* button = new CommandButton(QString::fromUtf8(caption), command, bar);
        button->setObjectName(QStringLiteral("btn") + QString::fromUtf8(caption).remove(' '));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    // The command bar is inserted at index 0 of the list page's layout, above the grid.
    if (auto* listPage = findChild<QWidget*>(QStringLiteral("TSG")))
        static_cast<QVBoxLayout*>(listPage->layout())->insertWidget(0, bar);
}

void TFUYEFATURA::buildCard() {
    auto* form = new QFormLayout(cardArea());
    auto* date = CardEditors::date(cardArea());
    date->setObjectName("edTARIH");
    form->addRow(QStringLiteral("Tarih"), date);
    binder().bind(date, QStringLiteral("TARIH"), QStringLiteral("Tarih"));
    auto* description = new QLineEdit(cardArea());
    description->setObjectName("edACIKLAMA");
    description->setMaxLength(100);
    form->addRow(QStringLiteral("Açıklama"), description);
    binder().bind(description, QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    // The card's Tutar editor is bound to TAHSILAT, the collected amount of a payment row.
    auto* amount = CardEditors::amount(cardArea(), -1e12, 2);
    amount->setObjectName("edTAHSILAT");
    form->addRow(QStringLiteral("Tutar"), amount);
    binder().bind(amount, QStringLiteral("TAHSILAT"), QStringLiteral("Tutar"));
    auto* realised = new QCheckBox(QStringLiteral("Gerçekleşti"), cardArea());
    realised->setObjectName("edGERCEK");
    form->addRow(QString(), realised);
    binder().bind(realised, QStringLiteral("GERCEK"), QStringLiteral("Gerçekleşti"));
    auto* rate = CardEditors::amount(cardArea(), 0, 4);
    rate->setObjectName("edKUR");
    form->addRow(QStringLiteral("Kur"), rate);
    binder().bind(rate, QStringLiteral("KUR"), QStringLiteral("Kur"));
    m_contract = new QComboBox(cardArea());
    m_contract->setObjectName("edUYELIKID");
    m_contract->setMinimumContentsLength(50);
    form->addRow(QStringLiteral("Sözleşme"), m_contract);
    loadContracts();
    binder().bind(m_contract, QStringLiteral("UYELIKID"), QStringLiteral("Sözleşme"));
    auto* currency = new QLineEdit(cardArea());
    currency->setObjectName("edDOVIZ");
    currency->setMaxLength(5);
    currency->setMaximumWidth(80);
    form->addRow(QStringLiteral("Döviz"), currency);
    binder().bind(currency, QStringLiteral("DOVIZ"), QStringLiteral("Döviz"));
    m_cards = new PaymentCardsBox(m_dm, cardArea());
    m_cards->setObjectName("boxKrediKartlari");
    form->addRow(QStringLiteral("Kredi Kartları"), m_cards);
    auto* paidOn = CardEditors::date(cardArea());
    paidOn->setObjectName("edTAHSILAT_TARIHI");
    form->addRow(QStringLiteral("Ödeme Tarihi"), paidOn);
    binder().bind(paidOn, QStringLiteral("TAHSILAT_TARIHI"), QStringLiteral("Ödeme Tarihi"));
    auto* local = new QLabel(cardArea());
    local->setObjectName("lblTAHSILAT_TL");
    form->addRow(QStringLiteral("Tutar (TL)"), local);
    auto* document = new QLineEdit(cardArea());
    document->setObjectName("edEVRAKNO");
    document->setMaxLength(15);
    form->addRow(QStringLiteral("Evrak No"), document);
    binder().bind(document, QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"));
    // Tutar (TL) is recomputed when the current row changes and when a row changes. It is TAHSILAT
    // times KUR, with a null KUR counting as 1, shown with two decimals: 100 at rate 32.5 shows
    // 3250.00. A closed or empty list shows nothing.
    const auto showLocal = [this, local] {
        const TDDSet& rows = tDBG();
        local->setText(rows.isOpen() && !rows.isEmpty()
                           ? QString::number(rows.value(QStringLiteral("TAHSILAT")).toDouble() *
                                                 (rows.value(QStringLiteral("KUR")).isNull()
                                                      ? 1.0
                                                      : rows.value(QStringLiteral("KUR")).toDouble()),
                                             'f', 2)
                           : QString());
    };
    connect(&tDBG(), &TDDSet::currentChanged, this, showLocal);
    connect(&tDBG(), &TDDSet::rowChanged, this, showLocal);
}

void TFUYEFATURA::RecordShow() {
    TFStdDev::RecordShow();
    // The stored cards are read only while the card shows them.
    m_cards->setMember(tDBG().isEmpty() ? 0 : tDBG().value(QStringLiteral("UYEID")).toInt());
}

void TFUYEFATURA::loadContracts() {
    const QSignalBlocker quiet(m_contract);
    m_contract->clear();
    // A blank entry with a null value comes first. Each query row shows its SOZLESME text and
    // keeps its UUYELIKID as text. If the query fails, the error is shown and only the blank entry
    // stays.
    m_contract->addItem(QString(), QVariant());
    QueryResult rows;
    if (!m_dm.DB().run(InvoiceTracking::contractChoiceSql(), {}, &rows)) {
        ShowError(m_dm.DB().lastError());
        return;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        m_contract->addItem(rows.value(r, "SOZLESME").toString(), rows.value(r, "UUYELIKID").toString());
}

void TFUYEFATURA::openMemberCard() {
    const TDDSet& rows = tDBG();
    // The member card opens only for a current row that has a member, filtered to that member, for
    // example UYEID=42.
    if (rows.isOpen() && !rows.isEmpty() && !rows.value(QStringLiteral("UYEID")).isNull())
        ScreenOpener::ShowForm(m_dm, QStringLiteral("TFUyeKart"), 1, 0, false,
                               QStringLiteral("UYEID=%1").arg(rows.value(QStringLiteral("UYEID")).toInt()));
}

void TFUYEFATURA::requireRight(bool granted, TDDSet::UpdateKind kind) const {
    // The refusal is raised only when the right is missing and a user name is set; with an empty
    // User every command goes ahead.
    if (!granted && !m_dm.ctx().User.isEmpty())
        throw MiravaError(TDDSet::refusalText(kind));
}

void TFUYEFATURA::realise() {
    if (currentPage() != TSG)
        return;
    TDDSet& rows = tDBG();
    // Outside the All tab, a current row with a positive TAHSILAT is opened for editing instead of
    // being realised. A payment of 150 on the Payment tab goes to Edit, while on All the same row
    // joins the bulk realise.
    if (currentTab() != Tab::All && rows.isOpen() && !rows.isEmpty() &&
        rows.value(QStringLiteral("TAHSILAT")).toDouble() > 0) {
        Edit();
        return;
    }
    requireRight(rights().YetkiYenile, TDDSet::ukModify);
    if (!m_dm.messages().confirm(InvoiceTracking::realiseQuestion()))
        return;
    QList<int> ids;
    // The ids of all selected grid rows are gathered and realised with today's date. A count of
    // zero only reports, and the list is left as it is.
    for (const int row : DBG()->selectedRows())
        ids.append(rows.value(row, rows.fieldIndex(QStringLiteral("UYEISLEMID"))).toInt());
    const int realised = m_tracking.realise(ids, QDate::currentDate());
    if (realised == 0) {
        m_dm.messages().showMsg(InvoiceTracking::nothingRealisedText());
        return;
    }
    // The list is closed and filtered again so realised rows show their new state before the count
    // is reported.
    rows.close();
    Filitrele();
    m_dm.messages().showMsg(InvoiceTracking::realisedText(realised));
}

void TFUYEFATURA::addMonthlyRows() {
    requireRight(rights().YetkiEkle, TDDSet::ukInsert);
    const QDate first = periodFirst();
    // Both runs use the year and month that contain the period's start, payments first and
    // accruals second.
    MonthlyRuns(m_dm).payments(first.year(), first.month());
    MonthlyRuns(m_dm).accruals(first.year(), first.month());
    tDBG().close();
    Filitrele();
}

void TFUYEFATURA::invoice() {
    requireRight(rights().YetkiEkle, TDDSet::ukInsert);
    InvoiceRun run(m_dm);
    const QDate last = periodLast();
    QString description = run.proposedDescription();
    // The question names the period end. A no to it, or to the description prompt, stops before
    // anything is invoiced. The prompt starts from the run's proposed description, and the same
    // variable is then handed to run.
    if (!m_dm.messages().confirm(InvoiceRun::question(last)) ||
        !m_dm.messages().promptText(QStringLiteral("Fatura Açiklamasını Giriniz"),
                                    QStringLiteral("Fatura Açiklamasi"), false, description))
        return;
    const int invoices = run.run(last, description);
    // A zero invoice count only reports; otherwise the list reloads and the count is shown.
    if (invoices == 0) {
        m_dm.messages().showMsg(InvoiceRun::noneText());
        return;
    }
    tDBG().close();
    Filitrele();
    m_dm.messages().showMsg(InvoiceRun::doneText(invoices));
}

} // namespace mirava
