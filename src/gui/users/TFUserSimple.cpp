/*
 * Builds the user definitions screen on the standard record screen, and through its second
 * constructor serves as the base of the full user card, which adds rows to m_form and m_card. Most
 * fields are bound through binder. The password box is not bound: a typed password is written by
 * UpdateBatch_DigerDetayTablolar through UserDefinitions.setPassword, and it is cleared on cancel
 * or on a row change. Delete removes the user with its rights, printing is refused, and buttons
 * open the group screen or a branch chooser.
 */
#include "users/TFUserSimple.h"

#include "data/lists/BranchChoices.h"
#include "data/lists/BranchFilter.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/CheckListDialog.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "users/KeyCombo.h"
#include "users/UserDefinitions.h"
#include "users/UserLookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace mirava {

// The plain screen uses its own form name; derived screens pass theirs to the second constructor.
TFUserSimple::TFUserSimple(TFSDM& dm) : TFUserSimple(dm, "FUserSimple") {}

TFUserSimple::TFUserSimple(TFSDM& dm, const QString& formName)
    : TFStdDev(dm, formName, "Kullanıcı Tanımları") {
    tDBG().eTableName = "USER";
    tDBG().eColumns = UserDefinitions::listedColumns();
    tDBG().eFilter = UserDefinitions::condition();
    tDBG().eOrder = "KODU";
    tDBG().OnNewRecord = [](TDDSet& users) { UserDefinitions::initNew(users); };

    m_card = new QVBoxLayout(cardArea());
    m_form = new QFormLayout;
    m_card->addLayout(m_form);
    // Builds a line edit named "ed" plus the field, limits its length, adds it to the form and
    // binds it under its label.
    auto line = [this](const char* field, const char* label, int width) {
        auto* edit = new QLineEdit(cardArea());
        edit->setObjectName(QStringLiteral("ed") + field);
        edit->setMaxLength(width);
        m_form->addRow(QString::fromUtf8(label), edit);
        binder().bind(edit, field, QString::fromUtf8(label));
        return edit;
    };
    line("KODU", "Kullanıcı Kodu", 15);
    m_password = new QLineEdit(cardArea());
    m_password->setObjectName("edSIFRE");
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setToolTip("Yeni şifre; boş bırakılırsa şifre değişmez");
    // A typed password changes the user: only where the user may be changed.
    connect(m_password, &QLineEdit::textEdited, this, [this] {
        try {
            if (tDBG().edit())
                return;
        } catch (const MiravaError& e) {
            ShowError(e.text());
        }
        m_password->clear();
    });
    m_form->addRow("Şifre", m_password);
    line("GOREVI", "Görevi", 15);
    line("ADI", "Adı Soyadı", 30);

    auto* group = new QComboBox(cardArea());
    group->setObjectName("edGRUBU");
    group->setEditable(true);
    group->addItems(UserLookups(dm).groups());
    binder().bind(group, "GRUBU", "Grubu");
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(group, 1);
    groupRow->addWidget(new CommandButton(
        "Grup", [this] { openGroup(); }, cardArea()));
    m_form->addRow("Grubu", groupRow);

    line("DEPT", "Departmanı", 15);
    auto* language = new QComboBox(cardArea());
    language->setObjectName("edDIL");
    language->setEditable(true);
    language->addItems(UserLookups(dm).languages());
    binder().bind(language, "DIL", "Dil");
    m_form->addRow("Dil", language);

    auto* branchesRow = new QHBoxLayout;
    auto* branches = new QLineEdit(cardArea());
    branches->setObjectName("edSKODU");
    branches->setMaxLength(100);
    binder().bind(branches, "SKODU", "Şubeler");
    branchesRow->addWidget(branches, 1);
    branchesRow->addWidget(new CommandButton(
        "...", [this] { chooseBranches(); }, cardArea()));
    m_form->addRow("Şubeler", branchesRow);

    auto* branch = new KeyCombo(cardArea());
    branch->setObjectName("edSUBEID");
    branch->fill(UserLookups(dm).branches());
    branch->bind(tDBG(), "SUBEID");
    m_form->addRow("Varsayılan Şube", branch);
    auto* store = new KeyCombo(cardArea());
    store->setObjectName("edDEPOID");
    store->fill(UserLookups(dm).stores());
    store->bind(tDBG(), "DEPOID");
    m_form->addRow("Depo", store);
    line("TAKVIMKAYNAK", "Takvim Kaynağı", 250);
    for (const auto& [field, text] : {std::pair{"GELIRLERIGOREMEZ", "Gelirleri Göremez"},
                                      std::pair{"COKLUCALISMA", "Çoklu Çalışma Modu"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), cardArea());
        box->setObjectName(QStringLiteral("ed") + field);
        binder().bind(box, field, QString::fromUtf8(text));
        m_form->addRow(box);
    }
    // A row change empties the box, so a typed password never carries over to another user.
    connect(&tDBG(), &TDDSet::currentChanged, m_password, &QLineEdit::clear);

    AYazdir = new QAction("Ya&zdır", this);
    AYazdir->setObjectName("AYazdir");
    connect(AYazdir, &QAction::triggered, this, &TFUserSimple::Yazdir);
    // The print action is added to the screen's own toolbar, found as a direct child.
    findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)->addAction(AYazdir);
    resize(900, 650);
}

void TFUserSimple::Yazdir() {
    // Printing is always refused with this warning.
    ShowWarning("Güvenlik Açısından Bu Bilgiler Yazdırılamaz");
}

bool TFUserSimple::DeleteRecords() {
    // A user's rights go with the user: the standard delete would leave them to a later user of the code.
    const bool removed = UserDefinitions(m_dm).removeWithRights(tDBG());
    RecordNoShow();
    return removed;
}

void TFUserSimple::openGroup() {
    // An empty dataset or a blank group opens the group screen unfiltered; otherwise it opens
    // filtered to the trimmed group.
    const QString group = tDBG().isEmpty() ? QString() : tDBG().value("GRUBU").toString().trimmed();
    if (group.isEmpty())
        ScreenOpener::ShowForm(m_dm, "TFUserGrup");
    else
        ScreenOpener::ShowForm(m_dm, "TFUserGrup", 1, 0, false, UserLookups::groupFilter(group));
}

void TFUserSimple::chooseBranches() {
    // The current SKODU value decides which branches start ticked; a cancelled dialog returns
    // nothing and SKODU is kept.
    if (const auto ticked = CheckListDialog::chooseBranches(
            this, BranchChoices::read(m_dm.DB(), QString(), tDBG().value("SKODU").toString())))
        tDBG().setValue("SKODU", BranchFilter::fromTicked(*ticked));
}

void TFUserSimple::UpdateBatch_DigerDetayTablolar() {
    // An empty box means the password stays as it is.
    if (m_password->text().isEmpty())
        return;
    // Writability is checked only when a password is pending.
    requireRecordWritable();
    // On failure the box keeps its text, because it is cleared only after a successful write.
    if (!UserDefinitions(m_dm).setPassword(tDBG(), m_password->text()))
        throw MiravaError(QStringLiteral("Şifre kaydedilemedi"));
    m_password->clear();
}

void TFUserSimple::CancelBatch_DigerDetayTablolar() {
    // A cancelled edit discards the typed password.
    m_password->clear();
}

} // namespace mirava
