/*
 * Builds the agenda's side panel: a member list by member kind, an expected-guest list, the
 * processes of one chosen member by level with a visit-frequency calculator, and a product list to
 * sell from. m_memberId, m_direct and m_level are the shared state: picking a waiting row, "Satış
 * Yap" or showMember sets the member, and fillProcesses reads all three. Selling and deleting
 * pending processes emit changed; the member tab and column layout are read from the ini file at
 * construction and written back by rememberLayout. Steps refuse by throwing MiravaError and run
 * wrapped in showingFailure.
 */
#include "spa/AgendaMemberPanel.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/MemberCardReport.h"
#include "members/VisitFrequency.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "spa/AgendaDeletion.h"
#include "spa/AgendaSettings.h"
#include "spa/AgendaUnscheduling.h"
#include "spa/DeletionReasonDialog.h"
#include "spa/ProcessTable.h"
#include "spa/QuickSaleDialog.h"
#include "spa/SpaSale.h"
#include "spa/SpaSettings.h"
#include "users/TFLogin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {

// The ini file and the two sections under which rememberLayout stores the member tab and the
// member list's column layout, and from which the constructor reads them back.
const QString kPanelLayoutFile = QStringLiteral("Mirava.Ini");
const QString kPanelSection = QStringLiteral("Software\\Mirava\\SPA\\Ajanda");
const QString kMemberListSection = QStringLiteral("Software\\Mirava\\SPA\\Ajanda\\Uyelistesi");

// Every panel list is read-only and selects one whole row at a time; rows are the font height plus
// 6 pixels, so with a 14-pixel font each row is 20 high.
QTableWidget* panelTable(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, headers.size(), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void fillPanelRows(QTableWidget* table, const QVector<QStringList>& rows) {
    // Dropping to zero rows first discards every old item, so no cell of a longer previous list
    // survives; a row with fewer values than columns leaves the rest empty.
    table->setRowCount(0);
    table->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
}

QLineEdit* panelSearch(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(QStringLiteral("Ara..."));
    edit->setClearButtonEnabled(true);
    return edit;
}

QString panelMoney(double amount, const QString& currency) {
    // Always two decimals in Turkish notation, then a space and the currency: 1234.5 becomes
    // "1.234,50" followed by the currency text.
    return QLocale(QLocale::Turkish).toString(amount, 'f', 2) + " " + currency;
}

} // namespace

AgendaMemberPanel::AgendaMemberPanel(TFSDM& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_panel(dm.DB()) {
    setObjectName("pnlUye");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    layout->addWidget(split);

    auto* top = new QWidget(split);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_lists = new QTabWidget(top);
    m_lists->setObjectName("pcListeler");
    m_lists->addTab(buildMemberPage(), QStringLiteral("Üye Listesi"));
    m_lists->addTab(buildWaitingPage(), QStringLiteral("Beklenen Misafir Listesi"));
    topLayout->addWidget(m_lists);
    auto* sale = new QPushButton(QStringLiteral("Satış Yap"), top);
    sale->setObjectName("btnSatisYap");
    connect(sale, &QPushButton::clicked, this, showingFailure([this] { startSale(); }));
    topLayout->addWidget(sale);
    split->addWidget(top);
    split->addWidget(buildProcessPane());
    split->addWidget(buildProductPane());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 3);

    // The saved member tab is clamped into the tab range: a stored 7 with four tabs selects the
    // last tab, and a missing or non-numeric value reads as 0. A change of tab already refills the
    // member list through its signal.
    const int tab =
        m_dm.ini()
            .ReadIniValue(kPanelLayoutFile, kPanelSection, QStringLiteral("Uye Listesi Sekmesi"), "0")
            .toInt();
    m_memberTabs->setCurrentIndex(std::clamp(tab, 0, m_memberTabs->count() - 1));
    const QByteArray columns = QByteArray::fromBase64(
        m_dm.ini()
            .ReadIniValue(kPanelLayoutFile, kMemberListSection, QStringLiteral("Kolonlar"), {})
            .toLatin1());
    // A missing saved value keeps the default columns; otherwise the header state written by
    // rememberLayout is restored.
    if (!columns.isEmpty())
        m_members->horizontalHeader()->restoreState(columns);
    refresh();
}

QWidget* AgendaMemberPanel::buildMemberPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    m_memberTabs = new QTabBar(page);
    m_memberTabs->setObjectName("tbUyeTur");
    for (const QString& caption : MemberKinds::captions())
        m_memberTabs->addTab(caption);
    layout->addWidget(m_memberTabs);
    m_memberSearch = panelSearch(page, "edUyeAra");
    layout->addWidget(m_memberSearch);
    m_members = panelTable(page, "grdUyeListesi",
                           {QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                            QStringLiteral("Oda No"), QStringLiteral("Telefon")});
    layout->addWidget(m_members);
    auto* buttons = new QHBoxLayout;
    // The four member buttons: add opens an empty member card, edit opens the selected member's
    // card, and delete and print act on the selected member.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Yeni Üye Ekle", [this] { editMember(true); }},
        {"Düzelt", [this] { editMember(false); }},
        {"Sil", [this] { removeMember(); }},
        {"Yazdır", [this] { printMembers(); }}};
    for (const auto& [caption, step] : actions) {
        auto* button = new QPushButton(QString::fromUtf8(caption), page);
        connect(button, &QPushButton::clicked, this, showingFailure(step));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Changing the member kind or typing in the search box reads the member list again; a double
    // click starts a sale, and startSale takes the member from the list's current row.
    connect(m_memberTabs, &QTabBar::currentChanged, this, showingFailure([this] { fillMembers(); }));
    connect(m_memberSearch, &QLineEdit::textChanged, this, showingFailure([this] { fillMembers(); }));
    connect(m_members, &QTableWidget::cellDoubleClicked, this, showingFailure([this] { startSale(); }));
    return page;
}

QWidget* AgendaMemberPanel::buildWaitingPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    m_waitingSearch = panelSearch(page, "edBekleyenAra");
    layout->addWidget(m_waitingSearch);
    m_waiting = panelTable(page, "grdBekleyen",
                           {QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                            QStringLiteral("Oda No"), QStringLiteral("Bekleyen")});
    layout->addWidget(m_waiting);
    m_waitingCount = new QLabel(page);
    m_waitingCount->setObjectName("lblBekleyen");
    layout->addWidget(m_waitingCount);
    connect(m_waitingSearch, &QLineEdit::textChanged, this, showingFailure([this] { fillWaiting(); }));
    // A row picked in the expected-guest list becomes the panel's member with m_direct false,
    // marking that the member was reached through this list; picking the member already shown
    // reloads nothing. fillWaiting blocks this signal while it rebuilds the rows.
    connect(m_waiting, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < m_waitingRows.size() && m_waitingRows[row].id != m_memberId) {
            m_memberId = m_waitingRows[row].id;
            m_direct = false;
            showingFailure([this] { fillProcesses(); })();
        }
    });
    return page;
}

QWidget* AgendaMemberPanel::buildProcessPane() {
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    m_memberHeading = new QLabel(QStringLiteral("Üye İşlemleri"), pane);
    m_memberHeading->setObjectName("lblUyeIslemleri");
    QFont bold = m_memberHeading->font();
    bold.setBold(true);
    m_memberHeading->setFont(bold);
    layout->addWidget(m_memberHeading);
    m_levels = new QTabBar(pane);
    m_levels->setObjectName("tbSeviye");
    for (const QString& caption : MemberPanel::levelCaptions())
        m_levels->addTab(caption);
    layout->addWidget(m_levels);
    m_processes = new ProcessTable(pane);
    layout->addWidget(m_processes);
    layout->addWidget(buildCalculator());
    // The level tab both stores the level and reloads the processes; showMember blocks this signal
    // and reloads once itself.
    connect(m_levels, &QTabBar::currentChanged, this, [this](int level) {
        m_level = MemberPanel::Level(level);
        showingFailure([this] { fillProcesses(); })();
    });
    connect(m_processes, &ProcessTable::deleteRequested, this,
            [this](int id) { showingFailure([this, id] { deletePending(id); })(); });
    // A process with a start time is already scheduled and is announced with that start; one
    // without a start is announced as pending.
    connect(m_processes, &ProcessTable::processActivated, this, [this](int id) {
        const MemberPanel::Process* process = m_processes->process(id);
        if (process && process->start.isValid())
            Q_EMIT scheduledActivated(id, process->start);
        else if (process)
            Q_EMIT pendingActivated(id);
    });
    connect(m_processes, &ProcessTable::dragStarting, this, &AgendaMemberPanel::dragStarting);
    connect(m_processes, &ProcessTable::dragFinished, this, &AgendaMemberPanel::dragFinished);
    return pane;
}

QWidget* AgendaMemberPanel::buildCalculator() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_firstDay = new QDateEdit(QDate::currentDate().addMonths(-1), box);
    m_firstDay->setObjectName("edHesapIlk");
    m_lastDay = new QDateEdit(QDate::currentDate(), box);
    m_lastDay->setObjectName("edHesapSon");
    for (QDateEdit* edit : {m_firstDay, m_lastDay}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        row->addWidget(edit);
    }
    auto* compute = new QPushButton(QStringLiteral("Hesapla"), box);
    compute->setObjectName("btnHesapla");
    row->addWidget(compute);
    m_frequency = new QLabel(box);
    m_frequency->setObjectName("lblSiklik");
    row->addWidget(m_frequency, 1);
    // The label gets the frequency text for the current member over the two chosen days; with no
    // member, visitFrequency throws instead.
    connect(compute, &QPushButton::clicked, this, showingFailure([this] {
                m_frequency->setText(visitFrequency(m_firstDay->date(), m_lastDay->date()));
            }));
    return box;
}

QWidget* AgendaMemberPanel::buildProductPane() {
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Ürünler / Hizmetler"), pane);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* filters = new QHBoxLayout;
    m_categories = new QComboBox(pane);
    m_categories->setObjectName("cbKategori");
    filters->addWidget(m_categories);
    m_productSearch = panelSearch(pane, "edUrunAra");
    filters->addWidget(m_productSearch, 1);
    layout->addLayout(filters);
    m_products = panelTable(pane, "grdUrunler",
                            {QStringLiteral("Ürün / Hizmet"), QStringLiteral("Grup"), QStringLiteral("Fiyat"),
                             QStringLiteral("Süre")});
    layout->addWidget(m_products);
    m_productDetail = new QLabel(pane);
    m_productDetail->setObjectName("lblUrunDetay");
    m_productDetail->setWordWrap(true);
    layout->addWidget(m_productDetail);
    // Category and search changes refill the products; moving the current row only rewrites the
    // detail text.
    connect(m_categories, &QComboBox::currentIndexChanged, this, showingFailure([this] { fillProducts(); }));
    connect(m_productSearch, &QLineEdit::textChanged, this, showingFailure([this] { fillProducts(); }));
    connect(m_products, &QTableWidget::currentCellChanged, this, [this] { showProduct(); });
    // A double click sells the clicked product to the panel's current member; the row index is
    // checked against m_productRows, which keeps the table's row order.
    connect(m_products, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < m_productRows.size()) {
            const int id = m_productRows[row].id;
            showingFailure([this, id] { sell(id); })();
        }
    });
    return pane;
}

// fillWaiting comes before fillProcesses because the heading looks the member's name up in the
// freshly read rows. Categories are read only while the combo is empty, with its signals blocked
// so adding them does not refill the products before the explicit fillProducts below.
void AgendaMemberPanel::refresh() {
    fillMembers();
    fillWaiting();
    fillProcesses();
    if (m_categories->count() == 0) {
        const QSignalBlocker quiet(m_categories);
        m_categories->addItems(m_panel.productCategories());
    }
    fillProducts();
}

void AgendaMemberPanel::fillMembers() {
    // m_memberRows keeps the same order as the table rows, which currentListMember relies on to
    // map the current row to a member id.
    m_memberRows = m_panel.members(MemberKinds::Tab(m_memberTabs->currentIndex()), m_memberSearch->text());
    QVector<QStringList> rows;
    for (const MemberPanel::Member& m : m_memberRows)
        rows.append({m.cardNumber, m.firstName, m.surname, m.roomNumber, m.mobile});
    fillPanelRows(m_members, rows);
}

void AgendaMemberPanel::fillWaiting() {
    // The blocker keeps currentCellChanged from treating the rebuilt rows or the reselection below
    // as a user's pick.
    const QSignalBlocker quiet(m_waiting);
    m_waitingRows = m_panel.waitingList(m_waitingSearch->text());
    QVector<QStringList> rows;
    for (const MemberPanel::Member& m : m_waitingRows)
        rows.append({m.cardNumber, m.firstName, m.surname, m.roomNumber, QString::number(m.waiting)});
    fillPanelRows(m_waiting, rows);
    m_waitingCount->setText(MemberPanel::waitingCaption(int(m_waitingRows.size())));
    // The member's row is reselected only when the member was reached through this list, not when
    // shown directly.
    for (int r = 0; r < m_waitingRows.size(); ++r) {
        if (m_waitingRows[r].id == m_memberId && !m_direct)
            m_waiting->setCurrentCell(r, 0);
    }
}

void AgendaMemberPanel::fillProcesses() {
    // With no member (id 0) the process table is emptied.
    m_processes->setProcesses(m_memberId ? m_panel.processes(m_memberId, m_level)
                                         : QVector<MemberPanel::Process>());
    QString heading = QStringLiteral("Üye İşlemleri");
    // Member rows are searched after the waiting rows, so when both hold the member the member
    // list's names win; without a match the plain heading stays.
    for (const QVector<MemberPanel::Member>* rows : {&m_waitingRows, &m_memberRows}) {
        for (const MemberPanel::Member& m : *rows) {
            if (m.id == m_memberId && m_memberId != 0)
                heading =
                    QStringLiteral("Üye İşlemleri : %1 %2 - %3").arg(m.firstName, m.surname, m.cardNumber);
        }
    }
    m_memberHeading->setText(heading);
}

void AgendaMemberPanel::fillProducts() {
    m_productRows = m_panel.products(m_categories->currentText(), m_productSearch->text());
    QVector<QStringList> rows;
    for (const MemberPanel::Product& p : m_productRows)
        rows.append({p.name, p.group, panelMoney(p.price, p.currency),
                     p.minutes > 0 ? QStringLiteral("%1 dk").arg(p.minutes) : QString()});
    fillPanelRows(m_products, rows);
    m_products->resizeColumnToContents(0);
    showProduct();
}

void AgendaMemberPanel::showProduct() {
    const int row = m_products->currentRow();
    // No current row, or one beyond the read products, clears the detail.
    if (row < 0 || row >= m_productRows.size()) {
        m_productDetail->clear();
        return;
    }
    const MemberPanel::Product& p = m_productRows[row];
    QStringList lines;
    const std::pair<const char*, QString> parts[] = {{"Personel", p.staffNames},
                                                     {"Mekan", p.roomNames},
                                                     {"Alet", p.equipmentNames},
                                                     {"Paket İçeriği", p.packageNames}};
    // Only non-blank name lists get a line: a product with staff and rooms but no equipment or
    // package shows two lines.
    for (const auto& [caption, names] : parts) {
        if (!names.trimmed().isEmpty())
            lines.append(QString::fromUtf8(caption) + " : " + names);
    }
    m_productDetail->setText(lines.join('\n'));
}

// Through currentChanged this also refills the member list when the tab actually changes.
void AgendaMemberPanel::setMemberTab(int tab) {
    m_memberTabs->setCurrentIndex(tab);
}

// Through currentChanged this also stores the level and reloads the processes.
void AgendaMemberPanel::setLevel(MemberPanel::Level level) {
    m_levels->setCurrentIndex(level);
}

// The member counts as direct unless found in the freshly read waiting list; if found, the waiting
// page is brought forward and read again so that member's row is selected. The level is set with
// its signal blocked so the processes load only once, at the end.
void AgendaMemberPanel::showMember(int memberId, MemberPanel::Level level) {
    m_memberId = memberId;
    fillWaiting();
    m_direct = true;
    for (const MemberPanel::Member& m : m_waitingRows) {
        if (m.id == memberId)
            m_direct = false;
    }
    if (!m_direct) {
        m_lists->setCurrentIndex(1);
        fillWaiting();
    }
    const QSignalBlocker quiet(m_levels);
    m_levels->setCurrentIndex(level);
    m_level = level;
    fillProcesses();
}

// The archive level must be loaded before the process table is pointed at the entry.
void AgendaMemberPanel::findEntry(int memberId, int entryId) {
    showMember(memberId, MemberPanel::Archive);
    m_processes->showProcess(entryId);
}

int AgendaMemberPanel::currentListMember() const {
    const int row = m_members->currentRow();
    return row >= 0 && row < m_memberRows.size() ? m_memberRows[row].id : 0;
}

void AgendaMemberPanel::startSale() {
    // Page 0 is the member list; on the other page, the expected guests, the member comes from the
    // quick-sale dialog instead.
    const bool fromList = m_lists->currentIndex() == 0;
    // Only a directly shown member's sale is asked about before it is replaced; a member from the
    // waiting list is replaced without asking.
    if (m_memberId != 0 && m_direct &&
        !m_dm.messages().confirm(
            fromList
                ? QStringLiteral("Bu satışı iptal edip yeni bir satış yapmak mı istiyor sunuz?")
                : QStringLiteral("Bu satışı iptal edip başka bir yeni üye satışı mı yapmak istiyor sunuz?")))
        return;
    const int member = fromList ? currentListMember() : QuickSaleDialog::ask(m_dm, this);
    // 0 means no member: from the list that is refused, and from the dialog it is a cancel, so
    // nothing happens.
    if (member == 0) {
        if (fromList)
            throw MiravaError(QStringLiteral("Lütfen listeden bir üye seçin."));
        return;
    }
    // The member list is read again before the chosen member is shown at the pending level.
    fillMembers();
    showMember(member, MemberPanel::Pending);
}

int AgendaMemberPanel::currentProduct() const {
    const int row = m_products->currentRow();
    return row >= 0 && row < m_productRows.size() ? m_productRows[row].id : 0;
}

// A missing member is refused, and when the agenda settings ask for a login before orders, a
// failed login ends the sale silently. A refused sale throws the seller's reason; otherwise the
// member is shown again at the pending level and changed is emitted.
void AgendaMemberPanel::sell(int productId) {
    if (m_memberId == 0)
        throw MiravaError(QStringLiteral("Önce \"Satış Yap\" ile bir üye seçin."));
    if (AgendaSettings::read(m_dm).loginBeforeOrder && !TFLogin::execLogin(m_dm, this))
        return;
    SaleRequest request;
    request.memberId = m_memberId;
    request.serviceId = productId;
    request.userCode = m_dm.ctx().User;
    const SaleOutcome outcome = SpaSale(m_dm.DB(), SpaSettings::read(m_dm)).sell(request);
    if (!outcome.sold)
        throw MiravaError(outcome.reason);
    // m_direct false lets the first fillWaiting inside showMember reselect the member's waiting
    // row; showMember then sets m_direct anew.
    m_direct = false;
    showMember(m_memberId, MemberPanel::Pending);
    Q_EMIT changed();
}

// A refusal for the process's billed state is thrown before the user is asked for a reason;
// cancelling the reason dialog deletes nothing.
void AgendaMemberPanel::deletePending(int entryId) {
    const MemberPanel::Process* process = m_processes->process(entryId);
    if (!process)
        return;
    AgendaUnscheduling unscheduling(m_dm);
    if (const QString refusal = unscheduling.pendingRefusal(process->billed()); !refusal.isEmpty())
        throw MiravaError(refusal);
    const auto reason = DeletionReasonDialog::ask(this, AgendaDeletion::pendingHeading());
    if (!reason)
        return;
    const QString refusal = unscheduling.deletePending(entryId, *reason);
    // The panel refreshes and changed is emitted even when the deletion returned a refusal, which
    // is thrown only afterwards, so the lists show what the deletion left.
    refresh();
    Q_EMIT changed();
    if (!refusal.isEmpty())
        throw MiravaError(refusal);
}

QString AgendaMemberPanel::visitFrequency(const QDate& first, const QDate& last) {
    if (m_memberId == 0)
        throw MiravaError(QStringLiteral("Önce bir üye seçin."));
    return VisitFrequency(m_dm.DB()).compute(m_memberId, first, last).text;
}

// Opens the member card as a new row (mode -1) or, for the selected member, at that member's row
// (mode 1, filtered on UYEID); with no selection, edit opens nothing. The member list is read
// again either way.
void AgendaMemberPanel::editMember(bool newMember) {
    const int member = currentListMember();
    if (newMember)
        ScreenOpener::ShowForm(m_dm, QStringLiteral("TFUyeKart"), -1, 0, true);
    else if (member != 0)
        ScreenOpener::ShowForm(m_dm, QStringLiteral("TFUyeKart"), 1, 0, true,
                               QStringLiteral("UYEID=%1").arg(member));
    fillMembers();
}

// Removing the panel's current member also clears m_memberId, so the refresh empties the process
// table instead of showing a removed member.
void AgendaMemberPanel::removeMember() {
    const int member = currentListMember();
    if (member == 0 || !m_dm.messages().confirm(MemberPanel::removeQuestion()))
        return;
    MemberPanel::removeMember(m_dm, member);
    if (member == m_memberId)
        m_memberId = 0;
    refresh();
}

void AgendaMemberPanel::printMembers() {
    MemberCardReport::print(m_dm, currentListMember());
}

// Stores what the constructor reads back: the member tab index and the member list's header state
// in base64.
void AgendaMemberPanel::rememberLayout() const {
    m_dm.ini().WriteIniValue(kPanelLayoutFile, kPanelSection, QStringLiteral("Uye Listesi Sekmesi"),
                             QString::number(m_memberTabs->currentIndex()));
    m_dm.ini().WriteIniValue(kPanelLayoutFile, kMemberListSection, QStringLiteral("Kolonlar"),
                             QString::fromLatin1(m_members->horizontalHeader()->saveState().toBase64()));
}

} // namespace mirava
