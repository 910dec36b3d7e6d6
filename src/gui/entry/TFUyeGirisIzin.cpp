/*
 * Edits the hours in which each membership type may come in. It is a list over KRUYEGIRIS_IZIN
 * with a card for the date, the type, the weekday boxes and the start and end times. The list's
 * query computes the type name and the day names itself, so after a post the list is closed,
 * reopened and placed back on the saved row. The weekday boxes are not bound through the binder:
 * showDays copies the row's GUNLER into them on every row move or change, and storeDays writes the
 * ticked boxes back. The m_showing flag keeps these two from feeding each other.
 */
#include "entry/TFUyeGirisIzin.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "entry/EntryWindow.h"
#include "entry/TypeWindows.h"
#include "screens/CardEditors.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>

namespace mirava {

namespace {
// Captions of the check boxes from index 0, Monday, to 6, Sunday. The index is the digit stored in
// GUNLER for that day.
const char* const kDayNames[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
const std::pair<const char*, const char*> kWindowColumns[] = {{"TARIH", "Tarih"},
                                                              {"UYELIKTIPI", "Üyelik Tipi"},
                                                              {"GUNLERTEXT", "Günler"},
                                                              {"BSAAT", "Baş.Saati"},
                                                              {"SSAAT", "Bit.Saati"}};

// A text box for a clock time. Its input mask admits only two digits, a colon and two more digits.
QLineEdit* clockEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setInputMask(QStringLiteral("00:00"));
    edit->setMaximumWidth(70);
    return edit;
}
} // namespace

TFUyeGirisIzin::TFUyeGirisIzin(TFSDM& dm)
    : TFStdDev(dm, "FUyeGirisIzin", "Üyelik Tipleri Giriş İzinleri Tablosu") {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("KRUYEGIRIS_IZIN");
    // The list shows its columns in the order they are read.
    list.eColumns = "ID, TARIH, (SELECT T.UYELIKTIPI FROM UYELIKTIP T WHERE T.UTIPID = "
                    "KRUYEGIRIS_IZIN.UTIPIID) AS UYELIKTIPI, " +
                    daysShownSql() + " AS GUNLERTEXT, UTIPIID, GUNLER, BSAAT, SSAAT";
    list.eOrder = QStringLiteral("UTIPIID, TARIH");
    // A row started from a type's card gets that type. With m_type at 0 the type is left for the
    // user to choose.
    list.AfterInsert = [this](TDDSet& window) {
        if (m_type > 0)
            window.setValue(QStringLiteral("UTIPIID"), m_type);
    };
    // The reread is queued with a zero-delay timer so that it runs after the post has finished,
    // not inside the list's own after-post step. The row's ID is captured now so the row can be
    // found again.
    list.AfterPost = [this](TDDSet& window) {
        const QVariant id = window.value(QStringLiteral("ID"));
        QTimer::singleShot(0, this, [this, id] { reread(id); });
    };
    for (const char* shown : {"UYELIKTIPI", "GUNLERTEXT"})
        DBG()->setDataColumn(QString::fromLatin1(shown), false);
    DBG()->showColumns(kWindowColumns);

    auto* form = new QFormLayout(cardArea());
    auto* date = CardEditors::date(cardArea());
    date->setObjectName("edTARIH");
    form->addRow(QStringLiteral("Tarih"), date);
    binder().bind(date, QStringLiteral("TARIH"), QStringLiteral("Tarih"));
    auto* type = new QComboBox(cardArea());
    type->setObjectName("edUTIPIID");
    // The first entry is empty and carries a null value, so a row can be left without a type.
    type->addItem(QString(), QVariant());
    QueryResult types;
    // Each type is added under its name, with its UTPID kept as the item's data in text form. If
    // the query fails, the error is shown and only the empty entry remains.
    if (m_dm.DB().run(QStringLiteral("SELECT UTIPID, UYELIKTIPI FROM UYELIKTIP ORDER BY UYELIKTIPI"), {},
                      &types)) {
        for (int r = 0; r < types.rowCount(); ++r)
            type->addItem(types.value(r, 1).toString(), types.value(r, 0).toString());
    } else {
        ShowError(m_dm.DB().lastError());
    }
    form->addRow(QStringLiteral("Üyelik Tipi"), type);
    binder().bind(type, QStringLiteral("UTIPIID"), QStringLiteral("Üyelik Tipi"));
    auto* days = new QWidget(cardArea());
    auto* dayGrid = new QGridLayout(days);
    dayGrid->setContentsMargins(0, 0, 0, 0);
    // Seven boxes are placed four to a row: days 0 to 3 fill the first row, and days 4 to 6 the
    // second. For example, day 5 goes to row 1, column 1.
    for (int day = 0; day < 7; ++day) {
        auto* box = new QCheckBox(QString::fromUtf8(kDayNames[day]), days);
        box->setObjectName(QStringLiteral("cbGun%1").arg(day));
        // Every toggle reaches storeDays, including the ones showDays causes. Those are dropped
        // there through m_showing.
        connect(box, &QCheckBox::toggled, this, [this] { storeDays(); });
        dayGrid->addWidget(box, day / 4, day % 4);
        m_days.append(box);
    }
    form->addRow(QStringLiteral("Günler"), days);
    auto* start = clockEdit(cardArea(), "edBSAAT");
    form->addRow(QStringLiteral("Baş.Saati"), start);
    binder().bind(start, QStringLiteral("BSAAT"), QStringLiteral("Baş.Saati"));
    auto* end = clockEdit(cardArea(), "edSSAAT");
    form->addRow(QStringLiteral("Bit.Saati"), end);
    binder().bind(end, QStringLiteral("SSAAT"), QStringLiteral("Bit.Saati"));
    // The boxes are refreshed both when the list moves to another row and when the current row's
    // values change.
    connect(&list, &TDDSet::currentChanged, this, [this] { showDays(); });
    connect(&list, &TDDSet::rowChanged, this, [this] { showDays(); });
    resize(900, 520);
}

void TFUyeGirisIzin::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFUyeGirisIzin"),
                                 [](TFSDM& dm) { return new TFUyeGirisIzin(dm); });
}

// Wraps GUNLER in seven nested REPLACE calls, with day 0 innermost, each turning one digit into
// that day's short name. A stored "0;2" thus keeps its semicolon between the two names. A null or
// empty day list reads "Seçilmedi".
QString TFUyeGirisIzin::daysShownSql() {
    // Digits never occur in the short names, so the digits can be replaced one after the other.
    QString shown = QStringLiteral("GUNLER");
    // After day 0 the text is REPLACE(GUNLER, '0', name0); after day 1 that whole expression is
    // wrapped again with '1', and so on up to day 6.
    for (int day = 0; day < 7; ++day)
        shown =
            QStringLiteral("REPLACE(%1, '%2', '%3')").arg(shown).arg(day).arg(TypeWindows::shortDayName(day));
    return "CASE WHEN GUNLER IS NULL OR GUNLER = '' THEN 'Seçilmedi' ELSE " + shown + " END";
}

void TFUyeGirisIzin::reread(const QVariant& id) {
    TDDSet& list = tDBG();
    // Only a list in browse state is reread. If the user has already started editing or inserting
    // again, closing the list would drop that work.
    if (list.state() != TDDSet::State::Browse)
        return;
    list.close();
    if (!list.open()) {
        ShowError(list.lastError());
        return;
    }
    // After the reopen, the cursor returns to the saved row through its ID.
    list.locate(QStringLiteral("ID"), id);
}

void TFUyeGirisIzin::showDays() {
    const TDDSet& list = tDBG();
    // A closed or empty list leaves every box unchecked. Otherwise the stored text is parsed into
    // the day indices to tick.
    const QList<int> stored = list.isOpen() && !list.isEmpty()
                                  ? EntryWindow::parseDays(list.value(QStringLiteral("GUNLER")).toString())
                                  : QList<int>();
    // The flag is raised around the setChecked calls so that their toggled signals do not write
    // the same days back.
    m_showing = true;
    for (int day = 0; day < m_days.size(); ++day)
        m_days[day]->setChecked(stored.contains(day));
    m_showing = false;
}

void TFUyeGirisIzin::storeDays() {
    // Does nothing while the boxes are being filled from the row, or when there is no row to write
    // to.
    if (m_showing || !tDBG().isOpen() || tDBG().isEmpty())
        return;
    QStringList days;
    for (int day = 0; day < m_days.size(); ++day) {
        if (m_days[day]->isChecked())
            days.append(QString::number(day));
    }
    // The ticked days in ascending order, joined by semicolons. Monday and Wednesday give "0;2",
    // and no ticked day gives an empty string.
    const QString text = days.join(';');
    // Writing the same text again is skipped, so the row is not changed without need.
    if (tDBG().value(QStringLiteral("GUNLER")).toString() == text)
        return;
    // If the list refuses the value, the error is shown and the boxes are reset from the row's
    // stored days.
    try {
        tDBG().setValue(QStringLiteral("GUNLER"), text);
    } catch (const MiravaError& e) {
        ShowError(e.text());
        showDays();
    }
}

} // namespace mirava
