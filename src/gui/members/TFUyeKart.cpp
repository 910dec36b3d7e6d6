/*
 * Builds the member-card screen. A list of UYEKART rows, newest member first, has kind tabs, a
 * search box and email and card-print buttons under it, and the card holds six sub-pages for the
 * current member. Posting runs MemberCardStore's checks, inserting applies its new-member
 * defaults, and every post reopens MemberLookup. memberMoved keeps the sub-pages in step on row
 * moves, state changes, sub-page changes and page changes, reloading the shown sub-page only when
 * the member key it remembers changes. Changing sub-page asks the shown page to settle first, and
 * the same class is reused modally as a list of dependants.
 */
#include "members/TFUyeKart.h"

#include "account/MemberAccountPage.h"
#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"
#include "foundation/FileOpener.h"
#include "foundation/MiravaError.h"
#include "main/LocalFileOpener.h"
#include "members/ContractStore.h"
#include "members/MemberCardReport.h"
#include "members/MemberCardRules.h"
#include "members/MemberCardStore.h"
#include "members/MemberContractHistoryPage.h"
#include "members/MemberContractsBox.h"
#include "members/MemberGeneralPage.h"
#include "members/MemberHealthPage.h"
#include "members/MemberLookup.h"
#include "members/MemberNotesPage.h"
#include "members/MemberSearch.h"
#include "members/MemberVisitsPage.h"
#include "screens/CommandButton.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Section under which ReadParam finds which sub-page the card opens on.
const QString kView = QStringLiteral("Gorunum");

// What the member list shows; the card shows every column.
const std::pair<const char*, const char*> kListColumns[] = {
    {"UYEID", "Üye No"},       {"ADI", "Adı"},           {"SOYADI", "Soyadı"},    {"KARTNO", "Kart No"},
    {"TCKIMLIKNO", "T.C. No"}, {"CEP", "Cep Tel"},       {"TEL", "Telefon"},      {"EMAIL", "E-Mail"},
    {"DTARIHI", "Doğum T."},   {"AKTIF", "Durumu"},      {"UYEBAS", "Başlangıç"}, {"UYEBITIS", "Bitiş"},
    {"ODANO", "Oda No"},       {"SONGELIS", "Son Geliş"}};
} // namespace

TFUyeKart::TFUyeKart(TFSDM& dm) : TFStdDev(dm, "FUyeKart", "Üye Kartları") {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("UYEKART");
    list.eOrder = QStringLiteral("UYEID DESC");
    DBG()->showColumns(kListColumns);
    // The row is checked by MemberCardStore before every post.
    list.BeforePost = [this](TDDSet& member) { MemberCardStore(m_dm).checkBeforePost(member); };
    list.AfterPost = [this](TDDSet&) { MemberLookup::reopen(m_dm.DB()); };
    // The flag makes the next memberMoved on the card page open the configured first sub-page.
    list.AfterInsert = [this](TDDSet& member) {
        MemberCardStore(m_dm).applyNewMemberDefaults(member);
        m_showFirstPageAfterAdd = true;
    };
    buildListExtras();
    buildCard();
    connect(&list, &TDDSet::currentChanged, this, &TFUyeKart::memberMoved);
    connect(&list, &TDDSet::stateChanged, this, &TFUyeKart::memberMoved);
    // A failure here is shown, and the screen still opens.
    try {
        MemberCardStore(dm).ensureSpaType();
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
    resize(1200, 800);
}

TFUyeKart::~TFUyeKart() = default;

void TFUyeKart::registerScreen() {
    ScreenOpener::registerScreen("TFUyeKart", [](TFSDM& dm) { return new TFUyeKart(dm); });
}

void TFUyeKart::buildListExtras() {
    // The grid's parent is expected to have a QVBoxLayout, since the tab bar and search row are
    // added to it.
    auto* listLayout = static_cast<QVBoxLayout*>(DBG()->parentWidget()->layout());
    m_kinds = new QTabBar(DBG()->parentWidget());
    m_kinds->setObjectName("tbUyeTuru");
    m_kinds->setShape(QTabBar::RoundedSouth);
    // A tab's index is cast straight to MemberKinds::Tab, so the captions must come in that enum's
    // order.
    for (const QString& caption : MemberKinds::captions())
        m_kinds->addTab(caption);
    connect(m_kinds, &QTabBar::currentChanged, this,
            [this](int index) { showKind(static_cast<MemberKinds::Tab>(index)); });
    listLayout->addWidget(m_kinds);

    auto* bar = new QWidget(DBG()->parentWidget());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 4);
    m_search = new QLineEdit(bar);
    m_search->setObjectName("edAra");
    m_search->setPlaceholderText("Adı, soyadı, T.C. kimlik no veya kart no...");
    row->addWidget(m_search, 1);
    auto* find = new CommandButton(
        "Bul", [this] { search(m_search->text()); }, bar);
    find->setObjectName("btnBul");
    // Pressing Return in the box clicks Bul, so both paths run the same search.
    connect(m_search, &QLineEdit::returnPressed, find, &QPushButton::click);
    row->addWidget(find);
    row->addStretch();
    auto* email = new CommandButton(
        "EMail", [this] { emailSelected(); }, bar);
    email->setObjectName("btnEMail");
    row->addWidget(email);
    auto* card = new CommandButton(
        "Kart Bas", [this] { MemberCardReport::print(m_dm, tDBG().value("UYEID").toInt()); }, bar);
    card->setObjectName("btnKartBas");
    row->addWidget(card);
    listLayout->addWidget(bar);
}

void TFUyeKart::buildCard() {
    auto* layout = new QVBoxLayout(cardArea());
    layout->setContentsMargins(0, 0, 0, 0);
    m_subPages = new QTabWidget(cardArea());
    m_subPages->setObjectName("pcUyeKart");
    m_general = new MemberGeneralPage(m_dm, tDBG(), binder(), m_subPages);
    m_history = new MemberHealthPage(m_dm, tDBG(), m_subPages);
    m_account = new MemberAccountPage(m_dm, tDBG(), m_subPages);
    m_visits = new MemberVisitsPage(m_dm, tDBG(), m_subPages);
    m_notes = new MemberNotesPage(m_dm, tDBG(), m_subPages);
    m_contracts = new MemberContractHistoryPage(m_dm, m_subPages);
    m_subPages->addTab(m_general, "Genel");
    m_subPages->addTab(m_history, "Özgeçmiş");
    m_subPages->addTab(m_account, "Hesap");
    m_subPages->addTab(m_visits, "Geliş");
    m_subPages->addTab(m_notes, "Özel");
    m_subPages->addTab(m_contracts, "Geçmiş");
    layout->addWidget(m_subPages);
    // Connected only after the tabs are added, so subPageChanged runs just on later tab changes.
    connect(m_subPages, &QTabWidget::currentChanged, this, &TFUyeKart::subPageChanged);
    connect(m_general, &MemberGeneralPage::newDependantRequested, this,
            [this](const QString& name) { openDependantCard(name); });
    connect(m_general, &MemberGeneralPage::dependantsRequested, this, &TFUyeKart::listDependants);
    connect(&m_general->contracts(), &MemberContractsBox::newContractRequested, this,
            &TFUyeKart::createContract);
    connect(m_general, &MemberGeneralPage::openChoiceFile, this,
            [this](const QString& path) { LocalFileOpener::open(m_dm, path); });
}

MemberSubPage* TFUyeKart::subPageAt(int index) const {
    // Yields null for a tab whose widget is not a MemberSubPage.
    return qobject_cast<MemberSubPage*>(m_subPages->widget(index));
}

int TFUyeKart::permittedSubRows() const {
    // The member's own rows are written under the member's writing right.
    return rights().YetkiYenile ? TDDSet::ukModify | TDDSet::ukInsert | TDDSet::ukDelete : 0;
}

// number is a stored parameter value. Slots 2 and 5 hold no page, so they fall back to the general
// page, as do values outside 0–7: 3 shows the account page, while 5 or 9 shows the general page.
void TFUyeKart::showSubPage(int number) {
    const QWidget* pages[] = {m_general, m_history, nullptr, m_account,
                              m_visits,  nullptr,   m_notes, m_contracts};
    const QWidget* page = number >= 0 && number < 8 && pages[number] ? pages[number] : m_general;
    // setCurrentWidget takes a non-const widget, hence the cast.
    m_subPages->setCurrentWidget(const_cast<QWidget*>(page));
}

int TFUyeKart::shownSubPage() const {
    const QWidget* page = m_subPages->currentWidget();
    return page == m_history     ? History
           : page == m_account   ? Account
           : page == m_visits    ? Visits
           : page == m_notes     ? Notes
           : page == m_contracts ? Contracts
                                 : General;
}

void TFUyeKart::subPageChanged(int index) {
    // The tab change is undone with signals blocked, so this handler is not re-entered by the
    // revert.
    if (m_shownSubPage && !m_shownSubPage->settle()) {
        // What was typed there could not be saved: the page stays in sight with it.
        const QSignalBlocker block(m_subPages);
        m_subPages->setCurrentWidget(m_shownSubPage);
        return;
    }
    // The old page is left before the new one is taken. Clearing the remembered key makes
    // memberMoved load the new page even for the same member.
    if (m_shownSubPage)
        m_shownSubPage->leave();
    m_shownSubPage = subPageAt(index);
    m_subPageMember.clear();
    memberMoved();
}

void TFUyeKart::memberMoved() {
    // Editing the general page needs both the user's writing right and the dataset's permission to
    // modify.
    const bool writable = rights().YetkiYenile && tDBG().allows(TDDSet::ukModify);
    m_general->showMember(writable);
    m_history->setPermitted(permittedSubRows());
    m_account->setPermitted(permittedSubRows());
    m_visits->setPermitted(permittedSubRows());
    m_notes->setPermitted(permittedSubRows());
    // A member still being added shows its sub-pages empty; adding a row there is refused. The rows
    // are read again only when another member (or the saved new one) is shown.
    const bool shown = currentPage() == TSR && tDBG().isOpen() && !tDBG().isEmpty();
    // The key marks an insert with "+". A new row with no UYEID gives "+", and once saved as 57 it
    // gives "57", so the sub-page reloads for the saved member.
    const QString member =
        shown ? tDBG().value("UYEID").toString() + (tDBG().state() == TDDSet::State::Insert ? "+" : "")
              : QString();
    // Only a changed key touches the sub-page: it loads the shown member, or is left when no
    // member is shown.
    if (m_shownSubPage && member != m_subPageMember) {
        if (shown)
            m_shownSubPage->showMember(tDBG());
        else
            m_shownSubPage->leave();
    }
    m_subPageMember = member;
    // Done only once the card page is shown, reading "Uye Kartı Acildiginda Ilk Sayfa" with 0 as
    // default.
    if (m_showFirstPageAfterAdd && currentPage() == TSR) {
        m_showFirstPageAfterAdd = false;
        showSubPage(ReadParam(kView, "Uye Kartı Acildiginda Ilk Sayfa", "0").toInt());
    }
}

FormDefaults TFUyeKart::defaults() const {
    FormDefaults d = TFStdDev::defaults();
    // ADI and SOYADI must be filled before a member is posted.
    d.requiredColumns = QStringLiteral("ADI,SOYADI,");
    return d;
}

// Entering the card page shows the configured opening sub-page and forces a reload by clearing the
// key. Leaving it lets the shown sub-page go.
void TFUyeKart::PCChange() {
    TFStdDev::PCChange();
    if (currentPage() == TSR) {
        showSubPage(ReadParam(kView, "Uye kartında Acılıstan Gelen Sayfa", "0").toInt());
        m_subPageMember.clear();
        memberMoved();
    } else if (m_shownSubPage) {
        m_shownSubPage->leave();
        m_subPageMember.clear();
    }
}

// True when no sub-page is shown or the shown one manages to settle its rows.
bool TFUyeKart::settleCardRows() {
    return !m_shownSubPage || m_shownSubPage->settle();
}

void TFUyeKart::closeEvent(QCloseEvent* event) {
    // The sub-page is left only if the base class accepted the close.
    TFStdDev::closeEvent(event);
    if (event->isAccepted() && m_shownSubPage)
        m_shownSubPage->leave();
}

void TFUyeKart::showKind(MemberKinds::Tab tab) {
    // The kind tab's condition is merged into the list's own filter. An unchanged result leaves
    // the list as it is; otherwise it is closed and filtered again.
    const QString filter = MemberKinds::fixedFilter(tDBG().eFilter, tab);
    if (filter == tDBG().eFilter)
        return;
    tDBG().eFilter = filter;
    tDBG().close();
    Filitrele();
}

void TFUyeKart::search(const QString& text) {
    // A blank box lets the list go back to the one row it shows unasked.
    SearchFilter = text.trimmed().isEmpty() ? QString() : MemberSearch::condition(text, m_dm.DB().dialect());
    Filitrele();
}

void TFUyeKart::emailSelected() {
    // The selected rows are used, else the current row; an empty list sends nothing.
    QList<int> rows = DBG()->selectedRows();
    if (rows.isEmpty() && !tDBG().isEmpty())
        rows = {tDBG().recNo()};
    if (rows.isEmpty())
        return;
    // The question names the row count, and only a Yes goes on.
    if (Confirm3(MemberCardRules::emailQuestion(int(rows.size()))) != ConfirmResult::Yes)
        return;
    QStringList emails;
    // The EMAIL column is read by index for each chosen row.
    const int column = tDBG().fieldIndex("EMAIL");
    for (int row : rows)
        emails.append(tDBG().value(row, column).toString());
    FileOpener::open(MemberCardRules::mailtoAddress(emails));
}

bool TFUyeKart::openDependantCard(const QString& firstName) {
    // Without the add command the refusal text for inserting is thrown.
    if (!commandEnabled(StdCommandRules::Command::Add))
        throw MiravaError(TDDSet::refusalText(TDDSet::ukInsert));
    // An edit in progress is saved first; a failed save returns false without starting a
    // dependant.
    if (tDBG().state() != TDDSet::State::Browse && !Save())
        return false;
    if (!MemberCardStore::startDependant(tDBG(), firstName))
        return false;
    // The new dependant row is shown on its general page.
    RecordShow();
    showSubPage(General);
    return true;
}

void TFUyeKart::listDependants() {
    // Dependants can only be listed for a member that is saved.
    if (tDBG().isEmpty() || tDBG().state() == TDDSet::State::Insert)
        throw MiravaError(QStringLiteral("Üye Kartını Kaydetmeden İşlem Yapamazsınız"));
    // The list of dependants is this screen again, made modally on the member's dependants.
    TFUyeKart dependants(m_dm);
    dependants.setObjectName("FUYEKARTBAGLI");
    dependants.m_dependantList = true;
    QString warning;
    // The modal list is opened on the filter " ASILUYEID = 42" for member 42; a refusal shows its
    // warning, if any.
    if (!dependants.prepareOpen(0, " ASILUYEID = " + QString::number(tDBG().value("UYEID").toInt()),
                                &warning)) {
        if (!warning.isEmpty())
            ShowWarning(warning);
        return;
    }
    // Kind tabs would change the filter, so they are hidden in the dependant list.
    dependants.kindTabs().setVisible(false);
    dependants.execModal();
}

void TFUyeKart::createContract() {
    if (tDBG().isEmpty())
        return;
    if (commandEnabled(StdCommandRules::Command::Save)) {
        // The card stays on the member while it is saved, whether the save succeeds or not.
        const bool stay = KaydettenSonraKapatma;
        KaydettenSonraKapatma = true;
        const bool saved = Save();
        KaydettenSonraKapatma = stay;
        // A failed save stops here, before the contract screen opens.
        if (!saved)
            return;
    }
    // A row still being inserted after the save step has not been saved.
    if (tDBG().state() == TDDSet::State::Insert)
        throw MiravaError(QStringLiteral("Üye Kartını Kaydetmeden İşlem Yapamazsınız"));
    // The member's number is handed to the contract screen through ContractStore's remembered
    // holder.
    ContractStore::rememberHolder(tDBG().value("UYEID").toInt());
    ScreenOpener::ShowForm(m_dm, "TFSpaUyeUyelik", -1, 0, true);
    // A contract screen that was refused or closed before adding leaves nobody remembered.
    ContractStore::takeRememberedHolder();
    // The member's contract box is read again, and the card goes back into editing when the user
    // may write and the row is browsing.
    m_general->contracts().reload();
    if (rights().YetkiYenile && tDBG().state() == TDDSet::State::Browse)
        Edit();
}

} // namespace mirava
