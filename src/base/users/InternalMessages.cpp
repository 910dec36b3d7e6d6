#include "users/InternalMessages.h"

#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"
#include "foundation/SqlQuote.h"

#include <QDateTime>

namespace mirava {

InternalMessages::InternalMessages(TFSDM& dm) : m_dm(dm) {}

QString InternalMessages::condition() const {
    const QString user = m_dm.ctx().User;
    if (user.isEmpty())
        return {};
    return "(ALAN = " + SqlQuote(user) + " OR GONDEREN = " + SqlQuote(user) + ")";
}

void InternalMessages::initNew(TDDSet& messages) const {
    messages.setValue("GONDEREN", m_dm.ctx().User);
    messages.setValue("OKUNDU", 0);
    messages.setValue("TARIH", QDateTime::currentDateTime());
}

bool InternalMessages::markRead(TDDSet& messages) const {
    const QString user = m_dm.ctx().User;
    if (user.isEmpty() || !messages.isOpen() || messages.isEmpty() ||
        messages.state() != TDDSet::State::Browse || messages.value("OKUNDU").toInt() != 0 ||
        messages.value("ALAN").toString().compare(user, Qt::CaseInsensitive) != 0)
        return false;
    // The mark is the program's, not a change of the user's: it needs no right to change messages,
    // and it touches nothing but the receiver's own message.
    TMiravaDB& db = messages.connection();
    if (!db.run("UPDATE " + db.dialect().quoteIdentifier(messages.TableNameFind()) +
                    " SET OKUNDU = 1 WHERE ID = ? AND UPPER(ALAN) = UPPER(?)",
                {messages.value("ID"), user}))
        return false;
    return messages.RefreshRecord();
}

} // namespace mirava
