/*
 * Builds the internal messages screen on the standard record screen. The grid dataset gets the
 * MESAJ table, the filter from InternalMessages, newest first ordering and the new-record
 * defaults. Four bound fields make up the card: sender and date are read-only, the receiver offers
 * the user codes but also accepts typed text, and the message text is the only other field. Each
 * shown record is passed to markRead before the inherited display runs.
 */
#include "users/TFMesaj.h"

#include "datamodule/TFSDM.h"
#include "screens/FieldBinder.h"
#include "users/InternalMessages.h"
#include "users/UserAccounts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>

namespace mirava {

TFMesaj::TFMesaj(TFSDM& dm) : TFStdDev(dm, "FMesaj", "Mesajlar") {
    tDBG().eTableName = "MESAJ";
    tDBG().eFilter = InternalMessages(dm).condition();
    tDBG().eOrder = "TARIH DESC";
    // dm is captured by reference and the lambda runs on every new record, so the data module must
    // outlive this screen.
    tDBG().OnNewRecord = [&dm](TDDSet& messages) { InternalMessages(dm).initNew(messages); };

    auto* form = new QFormLayout(cardArea());
    auto* sender = new QLineEdit(cardArea());
    sender->setObjectName("edGONDEREN");
    sender->setReadOnly(true);
    form->addRow("Gönderen", sender);
    binder().bind(sender, "GONDEREN", "Gönderen");
    auto* sent = new QDateTimeEdit(cardArea());
    sent->setObjectName("edTARIH");
    sent->setReadOnly(true);
    sent->setDisplayFormat("dd.MM.yyyy HH:mm");
    form->addRow("Tarih", sent);
    binder().bind(sent, "TARIH", "Tarih");
    auto* receiver = new QComboBox(cardArea());
    receiver->setObjectName("edALAN");
    receiver->setEditable(true);
    // The user codes are read once, when the screen is built; users added later do not appear
    // until it is reopened.
    for (const UserAccount& user : UserAccounts(dm).users())
        receiver->addItem(user.code);
    form->addRow("Alan", receiver);
    binder().bind(receiver, "ALAN", "Alan");
    auto* text = new QLineEdit(cardArea());
    text->setObjectName("edMESAJ");
    // Limited to 50 characters.
    text->setMaxLength(50);
    form->addRow("Mesaj", text);
    binder().bind(text, "MESAJ", "Mesaj");
}

void TFMesaj::RecordShow() {
    // markRead runs on the row that is current at this moment, before the base class shows it.
    InternalMessages(m_dm).markRead(tDBG());
    TFStdDev::RecordShow();
}

} // namespace mirava
