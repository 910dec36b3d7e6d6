/*
 * Builds the freeze-record screen. Its list reads KRUYELIK_DONDURMA, newest start first, with
 * columns and row handling taken from ContractStore for the database's dialect. Its card edits a
 * freeze's contract and its two dates through the binder, and shows the absence text in a
 * read-only label. The contract choice is filled once, before it is bound, and the label follows
 * the list's current row.
 */
#include "members/TFSpaUyelikDondurma.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "members/ContractStore.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

namespace mirava {

namespace {
// The list's columns with their captions for showColumns; the absence text GELMEDIGI appears under
// "Açıklama".
const std::pair<const char*, const char*> kFreezeListColumns[] = {{"ID", "ID"},
                                                                  {"SOZLESME", "Üyelik"},
                                                                  {"BASLAMA", "Başlangıç"},
                                                                  {"BITIS", "Bitiş"},
                                                                  {"GELMEDIGI", "Açıklama"},
                                                                  {"TARIH", "Tarih"},
                                                                  {"OLUSTURAN", "Oluşturan"}};
} // namespace

TFSpaUyelikDondurma::TFSpaUyelikDondurma(TFSDM& dm)
    : TFStdDev(dm, "FSpaUyelikDondurma", "Üyelik Dondurma Kayıtları") {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("KRUYELIK_DONDURMA");
    list.eColumns = ContractStore::freezeColumns(dm.DB().dialect(), true);
    list.eOrder = QStringLiteral("BASLAMA DESC");
    ContractStore(dm).attachFreezes(list, nullptr);
    DBG()->showColumns(kFreezeListColumns);

    auto* form = new QFormLayout(cardArea());
    m_contract = new QComboBox(cardArea());
    m_contract->setObjectName("edUYELIKID");
    m_contract->setMinimumContentsLength(50);
    form->addRow("Üyelik", m_contract);
    const std::pair<const char*, const char*> dates[] = {{"BASLAMA", "Başlangıç"}, {"BITIS", "Bitiş"}};
    for (const auto& [field, caption] : dates) {
        auto* date = new QDateEdit(cardArea());
        date->setObjectName(QStringLiteral("ed") + field);
        date->setCalendarPopup(true);
        // QDateEdit shows the special value text when the date equals its minimum, so a date left
        // at 01.01.1900 appears blank.
        date->setSpecialValueText(" ");
        date->setMinimumDate(QDate(1900, 1, 1));
        date->setDisplayFormat("dd.MM.yyyy");
        form->addRow(QString::fromUtf8(caption), date);
        // Each date is bound to its own field, with the caption as its name in the binder.
        binder().bind(date, field, QString::fromUtf8(caption));
    }
    m_absence = new QLabel(cardArea());
    m_absence->setObjectName("lblGELMEDIGI");
    form->addRow("Açıklama", m_absence);
    // The contract choice is filled here, before binding it on the next line.
    loadContracts();
    binder().bind(m_contract, "UYELIKID", "Üyelik");
    // When the list is closed or empty the label is cleared rather than read. It is refreshed both
    // on moving to another row and on a change to the row itself.
    const auto showAbsence = [this] {
        m_absence->setText(tDBG().isOpen() && !tDBG().isEmpty() ? tDBG().value("GELMEDIGI").toString()
                                                                : QString());
    };
    connect(&list, &TDDSet::currentChanged, this, showAbsence);
    connect(&list, &TDDSet::rowChanged, this, showAbsence);
    resize(1000, 560);
}

void TFSpaUyelikDondurma::registerScreen() {
    ScreenOpener::registerScreen("TFSpaUyelikDondurma",
                                 [](TFSDM& dm) { return new TFSpaUyelikDondurma(dm); });
}

void TFSpaUyelikDondurma::loadContracts() {
    // Blocking signals keeps the clearing and refilling from reporting choice changes while the
    // list is rebuilt.
    const QSignalBlocker quiet(m_contract);
    m_contract->clear();
    // A leading blank item with a null value lets a freeze show with no contract chosen.
    m_contract->addItem(QString(), QVariant());
    QueryResult rows;
    // Each item shows ContractStore's text for the contract and holds UUYELIKID as a string,
    // newest BTARIH first.
    if (!m_dm.DB().run("SELECT UUYELIKID, " +
                           ContractStore::contractText(QStringLiteral("KRUYEUYELIK.UUYELIKID")) +
                           " FROM KRUYEUYELIK ORDER BY BTARIH DESC",
                       {}, &rows)) {
        // On a failed query the error is shown and the choice keeps only its blank item.
        ShowError(m_dm.DB().lastError());
        return;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        m_contract->addItem(rows.value(r, 1).toString(), rows.value(r, 0).toString());
}

} // namespace mirava
