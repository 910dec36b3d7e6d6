/*
 * Keeps UYEBONUS, the free service uses granted to members, newest first, with the member's name
 * and the service name read by subqueries. newRow fills a new row from the booking the reservation
 * callback reports, today's date and the member shown on an open member card. The select action is
 * rewired to useBonus, which checks, asks and then spends one use on that booking through
 * BonusBasket. A menu action recounts all uses.
 */
#include "account/TFUYEBONUS.h"

#include "account/BonusBasket.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "members/MemberChooser.h"
#include "screens/CardEditors.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "screens/TDBGrid.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSpinBox>

namespace mirava {

namespace {
const std::pair<const char*, const char*> kBasketColumns[] = {
    {"UYEBONUSID", "Bonus ID"},  {"UYEADI", "Üye"},  {"TARIH", "Tarih"},
    {"HIZMETADI", "Hizmet Adı"}, {"BONUS", "Bonus"}, {"KULLANILAN", "Kullanılan"},
    {"ACIKLAMA", "Açıklama"}};
} // namespace

TFUYEBONUS::TFUYEBONUS(TFSDM& dm) : TFStdDev(dm, "FUYEBONUS", "Üye İşlem Sepeti") {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("UYEBONUS");
    list.eColumns = QStringLiteral(
        "UYEBONUSID, UYEID, (SELECT COALESCE(K.ADI, '') || ' ' || COALESCE(K.SOYADI, '') FROM UYEKART K "
        "WHERE K.UYEID = UYEBONUS.UYEID) AS UYEADI, TARIH, ISLEMID, (SELECT H.HIZMETADI FROM KRHIZMET H "
        "WHERE H.HIZMETID = UYEBONUS.ISLEMID) AS HIZMETADI, BONUS, KULLANILAN, ACIKLAMA");
    // Descending date, then descending id, puts the latest grants on top, with same-day rows
    // ordered newest id first.
    list.eOrder = QStringLiteral("TARIH DESC, UYEBONUSID DESC");
    list.AfterInsert = [this](TDDSet& basket) { newRow(basket); };
    DBG()->showColumns(kBasketColumns);
    DBG()->setLookup("UYEADI", {"UYEID", "QUYEADSOYAD", "UYEID", "UYEADSOYAD"});
    DBG()->setLookup("HIZMETADI", {"ISLEMID", "KRHIZMET", "HIZMETID", "HIZMETADI"});

    auto* form = new QFormLayout(cardArea());
    form->addRow("Üye", new MemberChooser(dm, list, binder(), "UYEID", "Üye", cardArea()));
    QDateEdit* date = CardEditors::date(cardArea());
    date->setObjectName("edTARIH");
    date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow("Tarih", date);
    binder().bind(date, "TARIH", "Tarih");
    m_service = new QComboBox(cardArea());
    m_service->setObjectName("edISLEMID");
    m_service->setMinimumContentsLength(30);
    loadServices();
    form->addRow("Hizmet Adı", m_service);
    binder().bind(m_service, "ISLEMID", "Hizmet Adı");
    for (const auto& [field, caption] :
         {std::pair{"BONUS", "Bonus"}, std::pair{"KULLANILAN", "Kullanılan"}}) {
        auto* count = new QSpinBox(cardArea());
        count->setObjectName(QStringLiteral("ed") + field);
        // The spin boxes limit granted and used counts to 0 through 9999.
        count->setRange(0, 9999);
        count->setMinimumWidth(90);
        count->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        form->addRow(QString::fromUtf8(caption), count);
        binder().bind(count, field, QString::fromUtf8(caption));
    }
    auto* note = new QLineEdit(cardArea());
    note->setObjectName("edACIKLAMA");
    note->setMaxLength(100);
    form->addRow("Açıklama", note);
    binder().bind(note, "ACIKLAMA", "Açıklama");

    // "Se&ç" pays the booking with the row here; keys and double clicks reach it through the same action.
    disconnect(ASec, &QAction::triggered, this, nullptr);
    connect(ASec, &QAction::triggered, this, showingFailure([this] { useBonus(); }));
    QAction* recount = screenMenu()->addAction(BonusBasket::recountCaption());
    recount->setObjectName("ABonusHesapla");
    connect(recount, &QAction::triggered, this, showingFailure([this] { recountUses(); }));
    resize(1000, 560);
}

void TFUYEBONUS::loadServices() {
    // The blocker keeps the combo from signalling while it is cleared and refilled. The first
    // entry is blank with a null value; if the query fails, the error is shown and only that blank
    // entry remains.
    const QSignalBlocker quiet(m_service);
    m_service->clear();
    m_service->addItem(QString(), QVariant());
    QueryResult rows;
    if (!m_dm.DB().run("SELECT HIZMETID, HIZMETADI FROM KRHIZMET WHERE AKTIF = 1 ORDER BY HIZMETADI", {},
                       &rows)) {
        ShowError(m_dm.DB().lastError());
        return;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        m_service->addItem(rows.value(r, 1).toString(), rows.value(r, 0).toString());
}

QVariant TFUYEBONUS::openCardMember() const {
    // Reads the member from the open TFUyeKart screen. A missing screen, one that is not a
    // TFStdDev, or a closed or empty list gives a null QVariant.
    auto* card = qobject_cast<TFStdDev*>(ScreenOpener::instance(QStringLiteral("TFUyeKart")));
    if (!card || !card->tDBG().isOpen() || card->tDBG().isEmpty())
        return {};
    return card->tDBG().value("UYEID");
}

void TFUYEBONUS::newRow(TDDSet& basket) {
    // The booking stays empty unless the callback is set and reports a current booking; in that
    // case applyNewRowDefaults receives an empty optional.
    std::optional<BasketReservation> booking;
    if (m_currentReservation) {
        if (const std::optional<int> current = m_currentReservation())
            booking = BonusBasket(m_dm.DB()).reservation(*current);
    }
    BonusBasket::applyNewRowDefaults(basket, QDate::currentDate(), booking, openCardMember());
}

void TFUYEBONUS::useBonus() {
    // Each guard returns silently: no callback, the select command disabled, or no current
    // booking.
    if (!m_currentReservation || !commandEnabled(StdCommandRules::Command::Select))
        return;
    const std::optional<int> booking = m_currentReservation();
    if (!booking)
        return;
    // Writability is required before the row's id is read and before anything is written.
    requireRecordWritable();
    const int basketId = tDBG().value("UYEBONUSID").toInt();
    BonusBasket basket(m_dm.DB());
    // A non-empty refusal text from BonusBasket stops the use and is shown to the user as it is.
    const QString refused = basket.refusal(basketId, *booking);
    if (!refused.isEmpty()) {
        ShowMsg(refused);
        return;
    }
    if (!Confirm(BonusBasket::confirmText()))
        return;
    basket.use(basketId, *booking);
    // Only the current row is reread after the use, not the whole list.
    tDBG().RefreshRecord();
    // The basket's work is done: it closes from the card as from the list, nothing being edited.
    if (currentPage() == TSR)
        Cancel();
    if (isVisible())
        CloseScreen();
}

void TFUYEBONUS::recountUses() {
    // The modify permission is checked on the list before the recount; afterwards the list is
    // refreshed in place.
    tDBG().requirePermitted(TDDSet::ukModify);
    BonusBasket(m_dm.DB()).recount();
    tDBG().RefreshWithoutBlink();
}

} // namespace mirava
