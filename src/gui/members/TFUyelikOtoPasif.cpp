/*
 * Builds a modal dialog that lists the member cards AutoPassivation reads and later sets the
 * ticked ones passive. exec first fills the table through UyelikSozlesmeKontrol and returns
 * Rejected without showing anything when that says no. accept reads the member numbers back from
 * the ticked first-column cells through selectedMembers and passes them to
 * AutoPassivation::setPassive. The dialog closes only when that succeeds. The table m_members is
 * the only state these methods share, so the column order fixed here must match what
 * selectedMembers reads.
 */
#include "members/TFUyelikOtoPasif.h"

#include "data/QueryResult.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "members/AutoPassivation.h"
#include "screens/ScreenOpener.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Field and caption pairs in display order. UYEID must stay first: column 0 gets the tick box, and
// selectedMembers reads the member number from that cell's text.
const std::pair<const char*, const char*> kPassivationColumns[] = {
    {"UYEID", "UYEID"},    {"ADI", "Adı"},     {"SOYADI", "Soyadı"}, {"TCKIMLIKNO", "TC Kimlik No"},
    {"KARTNO", "Kart No"}, {"TEL", "Telefon"}, {"CEP", "GSM"},       {"CINSIYETI", "Cinsiyet"},
    {"MESLEK", "Meslek"},  {"EMAIL", "E-Mail"}};
} // namespace

TFUyelikOtoPasif::TFUyelikOtoPasif(TFSDM& dm) : TFSimple(dm, QStringLiteral("Üyelik Otomatik Pasife Alma")) {
    setObjectName("FUyelikOtoPasif");
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(AutoPassivation::heading(), contentArea());
    heading->setObjectName("lblBaslik");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* text = new QLabel(AutoPassivation::text(), contentArea());
    text->setObjectName("lblAciklama");
    text->setWordWrap(true);
    layout->addWidget(text);
    m_members = new QTableWidget(contentArea());
    m_members->setObjectName("grdUyeler");
    m_members->setColumnCount(int(std::size(kPassivationColumns)));
    QStringList captions;
    for (const auto& [field, caption] : kPassivationColumns)
        captions.append(QString::fromUtf8(caption));
    m_members->setHorizontalHeaderLabels(captions);
    m_members->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_members->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_members->verticalHeader()->hide();
    m_members->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_members, 1);
    resize(1000, 520);
}

void TFUyelikOtoPasif::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFUyelikOtoPasif"),
                                 [](TFSDM& dm) { return new TFUyelikOtoPasif(dm); });
}

bool TFUyelikOtoPasif::UyelikSozlesmeKontrol(bool showForm) {
    QueryResult rows;
    AutoPassivation passivation(m_dm.DB());
    if (!passivation.read(rows)) {
        ShowError(passivation.lastError());
        return false;
    }
    m_members->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        int column = 0;
        for (const auto& [field, caption] : kPassivationColumns) {
            auto* item = new QTableWidgetItem(rows.value(r, QString::fromLatin1(field)).toString());
            // Only the first cell of each row is checkable. Every row starts ticked, so every
            // listed card is set passive unless the user unticks it.
            if (column == 0) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
            }
            m_members->setItem(r, column++, item);
        }
    }
    m_members->resizeColumnsToContents();
    // For example, zero rows with showForm false gives false, and exec then returns Rejected
    // without opening the dialog.
    return rows.rowCount() > 0 || showForm;
}

int TFUyelikOtoPasif::exec() {
    // A nonzero "tag" property on the dialog means show it even when no cards are listed.
    if (!UyelikSozlesmeKontrol(property("tag").toInt() != 0))
        return Rejected;
    return TFSimple::exec();
}

QList<int> TFUyelikOtoPasif::selectedMembers() const {
    QList<int> members;
    for (int r = 0; r < m_members->rowCount(); ++r) {
        const QTableWidgetItem* item = m_members->item(r, 0);
        // The cell text is the UYEID value; text that is not a number gives 0 from toInt.
        if (item->checkState() == Qt::Checked)
            members.append(item->text().toInt());
    }
    return members;
}

void TFUyelikOtoPasif::accept() {
    const QList<int> members = selectedMembers();
    if (members.isEmpty()) {
        ShowMsg(AutoPassivation::noneSelectedText());
        return;
    }
    AutoPassivation passivation(m_dm.DB());
    // On failure the error is shown and accept returns without closing, so the dialog and its
    // ticks stay as they were.
    if (!passivation.setPassive(members)) {
        ShowError(passivation.lastError());
        return;
    }
    TFSimple::accept();
}

} // namespace mirava
