/*
 * Builds the user group screen. Groups are rows of USER under the UserGroups filter, and each
 * group's rights rows come from USERD through a detail dataset linked by KODU and shown as the
 * record lines. Card buttons add every module, grant or remove all rights on the selected rows, or
 * copy another group's details. Adding modules and copying first store the group through
 * groupStored. Every post or delete of a rights row clears the rights cache.
 */
#include "users/TFUserGrup.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"
#include "screens/TDBGrid.h"
#include "users/ModulePages.h"
#include "users/Rights.h"
#include "users/RightsRow.h"
#include "users/TFYetkiTDev.h"
#include "users/UserGroups.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mirava {

TFUserGrup::TFUserGrup(TFSDM& dm)
    : TFStdDev(dm, "FUserGrup", "Grup Tanımları"), m_rights(new TDDSet(dm.DB(), this)) {
    tDBG().eTableName = "USER";
    tDBG().eColumns = "USERID, KODU, ADI, YETKISI, YGRUBU, ONBURO, STOK, SANTRAL, POS, MUHASEBE, PERSONEL, "
                      "RAPORLAR, SATINALMA, YETKISIOTEL, YETKISIPOS, YETKISIPERSONEL";
    tDBG().eFilter = UserGroups::condition();
    tDBG().eOrder = "KODU";
    tDBG().OnNewRecord = [](TDDSet& groups) { UserGroups::initNew(groups); };

    auto* layout = new QVBoxLayout(cardArea());
    auto* form = new QFormLayout;
    auto* code = new QLineEdit(cardArea());
    code->setObjectName("edKODU");
    code->setMaxLength(15);
    auto* name = new QLineEdit(cardArea());
    name->setObjectName("edADI");
    name->setMaxLength(30);
    auto* level = new QSpinBox(cardArea());
    level->setObjectName("edYETKISI");
    level->setRange(0, 7);
    // This text is used both as the form label and as the binder caption.
    const QString levelLabel = QStringLiteral("Yetki Seviyesi (1 Liste,2 Ekle,3 Yenile, 4 Sil)");
    form->addRow("Grup Kodu", code);
    form->addRow("Grup Adı", name);
    form->addRow(levelLabel, level);
    binder().bind(code, "KODU", "Grup Kodu");
    binder().bind(name, "ADI", "Grup Adı");
    binder().bind(level, "YETKISI", levelLabel);
    layout->addLayout(form);

    auto* commands = new QHBoxLayout;
    // Each button runs its lambda on the current group.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Tüm Modülleri Ekle", [this] { addAllModules(); }},
        {"Seçili Satırdaki Tüm  Yetkileri Ver", [this] { setSelectedRights(true); }},
        {"Seçili Satırdaki Tüm Yetkileri Kaldır", [this] { setSelectedRights(false); }},
        {"Başka Grubun Detaylarını Al", [this] { copyFromOtherGroup(); }}};
    for (const auto& [text, step] : buttons) {
        auto* button = new CommandButton(QString::fromUtf8(text), step, cardArea());
        commands->addWidget(button);
    }
    commands->addStretch(1);
    layout->addLayout(commands);
    auto* modules = new ModulePages(dm, binder(), cardArea());
    // Kept short so the rights grid keeps most of the height.
    modules->setMaximumHeight(120);
    layout->addWidget(modules);

    m_rights->setObjectName("tUserD");
    m_rights->eTableName = "USERD";
    m_rights->eColumns = RightsRow::listedColumns();
    m_rights->eOrder = "FORM";
    // Rights rows are those whose KODU equals the current group's KODU.
    m_rights->eMasterDetayFilter = "KODU=KODU";
    m_rights->setMasterDataSet(&tDBG());
    // After each post or delete the cached rights are cleared, so changed rights are read again.
    m_rights->AfterPost = [](TDDSet&) { ClearRightsCache(); };
    m_rights->AfterDelete = [](TDDSet&) { ClearRightsCache(); };
    setRecordLines(m_rights);
    // The rights grid allows in-place editing.
    RDBD()->setEditable(true);
    TFYetkiTDev::captionRights(*RDBD());
    resize(1000, 700);
}

bool TFUserGrup::groupStored() {
    // A pending group edit or insert is posted first, so the code exists before rows are written
    // under it; a failed post throws with the dataset's error.
    if ((tDBG().state() == TDDSet::State::Edit || tDBG().state() == TDDSet::State::Insert) && !tDBG().post())
        throw MiravaError(tDBG().lastError());
    // A pending rights row is posted next, so later bulk changes or reloads do not lose it.
    if (m_rights->state() != TDDSet::State::Browse && m_rights->isOpen() && !m_rights->post())
        throw MiravaError(m_rights->lastError());
    // False when there is no group row or its code is empty; callers then return quietly.
    return !tDBG().isEmpty() && !tDBG().value("KODU").toString().isEmpty();
}

void TFUserGrup::addAllModules() {
    requireRecordWritable();
    if (!groupStored())
        return;
    // Uses the group's code and authority level, then reopens the detail so the added rows appear.
    UserGroups(m_dm).addAllModules(tDBG().value("KODU").toString(), tDBG().value("YETKISI").toInt());
    m_rights->CloseOpen();
}

void TFUserGrup::setSelectedRights(bool granted) {
    if (!m_rights->isOpen() || m_rights->isEmpty())
        return;
    QList<int> rows = RDBD()->selectedRows();
    // With no selected rows, the current row is changed instead.
    if (rows.isEmpty())
        rows = {m_rights->recNo()};
    for (int row : rows) {
        // Each row is made current before setAll. A failure throws, and rows already changed keep
        // their change.
        m_rights->moveTo(row);
        if (!RightsRow::setAll(*m_rights, granted))
            throw MiravaError(m_rights->lastError());
    }
}

void TFUserGrup::copyFromOtherGroup() {
    requireRecordWritable();
    if (!groupStored())
        return;
    // The rights are reloaded only when the copy reports success.
    if (UserGroups(m_dm).copyFromOtherGroup(tDBG().value("KODU").toString()))
        m_rights->CloseOpen();
}

} // namespace mirava
