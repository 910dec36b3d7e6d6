/*
 * Keeps the guests of members in UYEMISAFIR, newest date and then highest id first, with the
 * host's full name read from UYEKART. The card picks the host through a MemberChooser on UYEID. It
 * also edits the guest's name, contacts, identity number, notes and date.
 */
#include "account/TFUYEMISAFIR.h"

#include "datamodule/TFSDM.h"
#include "members/MemberChooser.h"
#include "screens/CardEditors.h"
#include "screens/FieldBinder.h"
#include "screens/TDBGrid.h"

#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>

namespace mirava {

namespace {
const std::pair<const char*, const char*> kGuestColumns[] = {
    {"ID", "ID"},      {"UYEADI", "Üye Adı"}, {"ADISOYADI", "Misafir Ad Soyad"}, {"TEL", "Tel"},
    {"GSM", "GSM"},    {"EMAIL", "E-Mail"},   {"TCKIMLIKNO", "TC Kimlik No"},    {"NOTLAR", "Notlar"},
    {"TARIH", "Tarih"}};

// Each card text editor has a field, a caption and a maximum length, listed in the order the
// editors appear on the card.
const std::tuple<const char*, const char*, int> kGuestTexts[] = {{"ADISOYADI", "Misafir Ad Soyad", 50},
                                                                 {"TEL", "Tel", 50},
                                                                 {"GSM", "GSM", 50},
                                                                 {"EMAIL", "E-Mail", 50},
                                                                 {"TCKIMLIKNO", "TC Kimlik No", 20},
                                                                 {"NOTLAR", "Notlar", 100}};
} // namespace

TFUYEMISAFIR::TFUYEMISAFIR(TFSDM& dm) : TFStdDev(dm, "FUYEMISAFIR", "Üye Misafirleri") {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("UYEMISAFIR");
    list.eColumns = QStringLiteral(
        "ID, UYEID, (SELECT COALESCE(K.ADI, '') || ' ' || COALESCE(K.SOYADI, '') FROM UYEKART K WHERE "
        "K.UYEID = UYEMISAFIR.UYEID) AS UYEADI, ADISOYADI, TEL, GSM, EMAIL, TCKIMLIKNO, NOTLAR, TARIH");
    list.eOrder = QStringLiteral("TARIH DESC, ID DESC");
    // A new guest is dated today at midnight. Only when m_hostMember is positive is the guest
    // already tied to that member; otherwise UYEID is left for the chooser.
    list.AfterInsert = [this](TDDSet& guest) {
        guest.setValue("TARIH", QDate::currentDate().startOfDay());
        if (m_hostMember > 0)
            guest.setValue("UYEID", m_hostMember);
    };
    DBG()->showColumns(kGuestColumns);
    DBG()->setLookup("UYEADI", {"UYEID", "QUYEADSOYAD", "UYEID", "UYEADSOYAD"});

    auto* form = new QFormLayout(cardArea());
    form->addRow("Üye", new MemberChooser(dm, list, binder(), "UYEID", "Üye", cardArea()));
    for (const auto& [field, caption, width] : kGuestTexts) {
        auto* edit = new QLineEdit(cardArea());
        // Each editor is named ed plus its field, for example edTCKIMLIKNO, and bound under its
        // caption.
        edit->setObjectName(QStringLiteral("ed") + field);
        edit->setMaxLength(width);
        form->addRow(QString::fromUtf8(caption), edit);
        binder().bind(edit, field, QString::fromUtf8(caption));
    }
    // The date editor comes after the text fields, so TARIH is last on the card, as it is in the
    // grid.
    QDateEdit* date = CardEditors::date(cardArea());
    date->setObjectName("edTARIH");
    date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow("Tarih", date);
    binder().bind(date, "TARIH", "Tarih");
    resize(1000, 560);
}

} // namespace mirava
