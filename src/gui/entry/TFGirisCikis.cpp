/*
 * A touch-friendly entry and exit desk. The clerk searches by card number or name, the member's
 * photo, balances, key number and tiles are shown, and choosing a tile records an entry or exit
 * through VisitRecorder, closing the dialog on success. m_member and m_memberTiles are set by
 * search and showMember and read by tick and chooseTile. A one-second timer updates the clock
 * label and re-judges the tiles each minute. All times come from m_clock, which setClock can
 * replace. Lookup failures throw MiravaError, which the showingFailure wrappers around the
 * handlers surface.
 */
#include "entry/TFGirisCikis.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "entry/DigitPad.h"
#include "entry/EntryTilesView.h"
#include "entry/InsideMembers.h"
#include "entry/TFGirisCikisUyeSec.h"
#include "entry/VisitRecorder.h"
#include "foundation/FormatFloat.h"
#include "members/MemberPhotos.h"
#include "screens/CommandButton.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace mirava {

namespace {
// The photo is 150 pixels wide and 4/3 as tall, which is 200.
constexpr int kPhotoWidth = 150;
} // namespace

TFGirisCikis::TFGirisCikis(TFSDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_desk(dm.DB()), m_clock([] { return QDateTime::currentDateTime(); }) {
    setObjectName("FGirisCikis");
    setWindowTitle(QStringLiteral("Giriş Çıkış"));
    buildLayout();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, showingFailure([this] { tick(); }));
    m_timer->start(1000);
    // One tick right away fills the clock label and tiles before the timer first fires a second
    // later.
    tick();
    resize(900, 620);
}

// The screen is opened through ScreenOpener, and start runs on it only if it really is a
// TFGirisCikis. The three ShowForm overloads differ only in what start does: nothing, show a
// member, or search.
void TFGirisCikis::open(TFSDM& dm, const std::function<void(TFGirisCikis&)>& start) {
    ScreenOpener::ShowForm(dm, QStringLiteral("TFGirisCikis"), 0, 0, true, {}, [&start](QWidget& screen) {
        if (auto* desk = qobject_cast<TFGirisCikis*>(&screen))
            start(*desk);
    });
}

void TFGirisCikis::ShowForm(TFSDM& dm) {
    open(dm, [](TFGirisCikis&) {});
}

void TFGirisCikis::ShowForm(TFSDM& dm, int memberId) {
    open(dm, [memberId](TFGirisCikis& desk) { desk.showMember(memberId); });
}

void TFGirisCikis::ShowForm(TFSDM& dm, const QString& searchText) {
    open(dm, [&searchText](TFGirisCikis& desk) { desk.search(searchText); });
}

void TFGirisCikis::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFGirisCikis"),
                                 [](TFSDM& dm) { return new TFGirisCikis(dm); });
}

void TFGirisCikis::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_photo = new QLabel(this);
    m_photo->setObjectName("imgFoto");
    m_photo->setFixedSize(kPhotoWidth, kPhotoWidth * 4 / 3);
    m_photo->setAlignment(Qt::AlignCenter);
    m_photo->setFrameShape(QFrame::StyledPanel);
    top->addWidget(m_photo);

    auto* facts = new QFormLayout;
    m_name = new QLabel(this);
    m_name->setObjectName("lblAdiSoyadi");
    QFont big = m_name->font();
    big.setPointSize(18);
    big.setBold(true);
    m_name->setFont(big);
    facts->addRow(m_name);
    m_message = new QLabel(this);
    m_message->setObjectName("lblGirisMesaj");
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #800000;"));
    facts->addRow(m_message);
    m_balance = new QLabel(this);
    m_balance->setObjectName("lblBakiye");
    facts->addRow(QStringLiteral("Toplam Bakiyeniz :"), m_balance);
    m_extra = new QLabel(this);
    m_extra->setObjectName("lblEkstraBakiye");
    facts->addRow(QStringLiteral("Ekstra Bakiyeniz :"), m_extra);
    auto* keyLine = new QHBoxLayout;
    m_key = new QLineEdit(this);
    m_key->setObjectName("edAnahtarNo");
    m_key->setMaxLength(VisitRecorder::kKeyNumberSize);
    m_key->setMaximumWidth(120);
    keyLine->addWidget(m_key);
    auto* keyPad = new QPushButton(QStringLiteral("..."), this);
    keyPad->setObjectName("btnAnahtarRakam");
    keyPad->setFixedWidth(32);
    keyLine->addWidget(keyPad);
    keyLine->addStretch(1);
    facts->addRow(QStringLiteral("Anahtar No"), keyLine);
    top->addLayout(facts, 1);
    m_clockLabel = new QLabel(this);
    m_clockLabel->setObjectName("lblSaat");
    QFont clockFont = m_clockLabel->font();
    clockFont.setPointSize(22);
    clockFont.setBold(true);
    m_clockLabel->setFont(clockFont);
    top->addWidget(m_clockLabel, 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    m_tiles = new EntryTilesView(this);
    // The failure wrapper is built at each signal, so an exception from chooseTile is shown rather
    // than escaping the paint or mouse handling.
    connect(m_tiles, &EntryTilesView::tileChosen, this,
            [this](int index) { showingFailure([this, index] { chooseTile(index); })(); });
    auto* tileArea = new QScrollArea(this);
    tileArea->setObjectName("sbUyelikler");
    tileArea->setWidgetResizable(true);
    tileArea->setFrameShape(QFrame::NoFrame);
    tileArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tileArea->setWidget(m_tiles);
    middle->addWidget(tileArea, 1);
    m_pad = new DigitPad(this);
    middle->addWidget(m_pad, 0, Qt::AlignTop);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName("edAra");
    m_search->setPlaceholderText(QStringLiteral("Üye Kart No veya Üye Adını Soyadı Girin..."));
    bottom->addWidget(m_search, 1);
    auto* searchPad = new QPushButton(QStringLiteral("..."), this);
    searchPad->setObjectName("btnAraRakam");
    searchPad->setFixedWidth(32);
    bottom->addWidget(searchPad);
    auto* find = new CommandButton(
        QStringLiteral("Bul"), [this] { search(m_search->text().trimmed()); }, this);
    find->setObjectName("btnBul");
    bottom->addWidget(find);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName("btnKapat");
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Both "..." buttons open the one pad, retargeting it to the key box or the search box.
    connect(keyPad, &QPushButton::clicked, this, [this] { m_pad->openFor(m_key); });
    connect(searchPad, &QPushButton::clicked, this, [this] { m_pad->openFor(m_search); });
    connect(m_search, &QLineEdit::returnPressed, this,
            showingFailure([this] { search(m_search->text().trimmed()); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // With no auto-default button, Enter in the search box only searches and never presses another
    // button, such as "Kapat".
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

// Resetting the shown minute forces the next tick to re-judge the tiles by the new clock, even
// within the same minute.
void TFGirisCikis::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
    m_shownMinute = -1;
    tick();
}

QDateTime TFGirisCikis::now() const {
    return m_clock();
}

void TFGirisCikis::tick() {
    const QDateTime moment = now();
    m_clockLabel->setText(moment.time().toString(QStringLiteral("HH:mm:ss")));
    // Windows open and close while the screen stands: the tiles are looked at again every minute.
    const int minute = moment.time().hour() * 60 + moment.time().minute();
    if (minute != m_shownMinute) {
        m_shownMinute = minute;
        // The current member's tiles are handed over again with the new time, so tiles open or
        // close as their time windows pass.
        m_tiles->setTiles(m_memberTiles, moment.time());
    }
}

// The screen is emptied first, so a failing lookup leaves no earlier member on show. No match
// clears the screen. One match is shown directly, and several open the chooser.
void TFGirisCikis::search(const QString& text) {
    m_member.reset();
    m_memberTiles.clear();
    showTiles();
    const auto found = m_desk.find(text);
    if (!found)
        throw MiravaError(m_desk.lastError());
    if (found->isEmpty()) {
        showMember(0);
        return;
    }
    if (found->size() == 1) {
        showMember(found->first().id);
        return;
    }
    // On "Vazgeç" too the screen goes on with the member the clerk stood on.
    TFGirisCikisUyeSec choice(*found, this);
    choice.exec();
    // The chooser's current member is shown after it closes, whichever button closed it. A value
    // of 0 or less leaves the screen empty.
    showMember(choice.currentMember());
}

void TFGirisCikis::showMember(int memberId) {
    m_member.reset();
    m_memberTiles.clear();
    // Ids of 0 or less give an empty screen. The member is looked up for today's date. No member
    // with an empty lastError means not found: the screen clears and no error is raised.
    if (memberId > 0) {
        m_member = m_desk.member(memberId, now().date());
        if (!m_member && !m_desk.lastError().isEmpty())
            throw MiravaError(m_desk.lastError());
    }
    if (m_member) {
        // The tiles are fetched for the member at the current moment and kept in m_memberTiles for
        // tick and chooseTile.
        const auto tiles = m_desk.tiles(m_member->id, now());
        if (!tiles)
            throw MiravaError(m_desk.lastError());
        m_memberTiles = *tiles;
    }
    m_name->setText(m_member ? m_member->fullName() : QString());
    m_message->setText(m_member ? m_member->entryMessage : QString());
    // Balances use the InsideMembers formats and are trimmed of the padding FormatFloat leaves.
    m_balance->setText(m_member ? FormatFloat(InsideMembers::balanceFormat(), m_member->balance()).trimmed()
                                : QString());
    m_extra->setText(m_member ? FormatFloat(InsideMembers::debtFormat(), m_member->extraDebt).trimmed()
                              : QString());
    // The key box takes the member's stored key number, so an exit tile sends it back unless the
    // clerk changes it.
    m_key->setText(m_member ? m_member->keyNumber : QString());
    QPixmap photo;
    if (m_member && photo.loadFromData(MemberPhotos(m_dm.DB()).firstPhoto(m_member->id)))
        m_photo->setPixmap(photo.scaled(m_photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_photo->clear();
    // The photo label is hidden when no image loaded, so the facts take its room.
    m_photo->setVisible(!m_photo->pixmap().isNull());
    showTiles();
}

void TFGirisCikis::showTiles() {
    // The tiles are judged at the current clock time.
    m_tiles->setTiles(m_memberTiles, now().time());
}

void TFGirisCikis::chooseTile(int index) {
    // The index and enabled state are checked again. The view judged tiles at the time of its last
    // setTiles, which can be up to a minute old, and a window may have closed since then.
    if (!m_member || index < 0 || index >= m_memberTiles.size())
        return;
    const EntryTile* tile = &m_memberTiles.at(index);
    if (!tile->enabled(now().time()))
        return;
    VisitRequest request;
    request.memberId = tile->memberId;
    request.contractId = tile->contractId;
    // Only a tile for an open visit alone names that visit; contract tiles send visit id 0.
    request.visitId = tile->openVisitOnly ? tile->openVisitId : 0;
    // A tile whose visit is inside records a leave; any other tile records an entry.
    request.action = tile->inside() ? VisitRequest::Leave : VisitRequest::Enter;
    request.now = now();
    request.keyNumber = m_key->text().trimmed();
    // Only entries pass the time-window refusal and the key question. A "no" to the key question
    // cancels without recording anything. Exits skip both checks.
    if (request.action == VisitRequest::Enter) {
        const QString refusal = tile->entryRefusal(request.now.time());
        if (!refusal.isEmpty()) {
            m_dm.messages().showMsg(refusal);
            return;
        }
        if (EntryDesk::asksForKey(m_dm.params(), request.keyNumber) &&
            !m_dm.messages().confirm(EntryDesk::keyQuestion()))
            return;
    }
    const VisitOutcome outcome = VisitRecorder(m_dm.DB()).record(request);
    // A recorded visit closes the desk with accept.
    if (outcome.recorded()) {
        accept();
        return;
    }
    // A refusal is shown as a plain message, and any other failure as an error. The member and
    // tiles are then read again.
    if (outcome.kind == VisitOutcome::Refused)
        m_dm.messages().showMsg(outcome.reason);
    else
        m_dm.messages().showError(outcome.reason);
    // Another desk may have changed what the tiles show.
    showMember(m_member->id);
}

} // namespace mirava
