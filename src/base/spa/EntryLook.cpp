/*
 * Turns an agenda entry into what the agenda shows: its color, text, hint and captions.
 * Closed-time entries take kClosedColor and the closed text instead of the state color and the
 * guest text. memberPosition() and memberColor() work together. The caller keeps an order vector,
 * memberPosition() gives each member the index of his first appearance, and memberColor() maps
 * that index onto the 50-entry palette.
 */
#include "spa/EntryLook.h"

#include "foundation/FormatFloat.h"

#include <QStringList>

namespace mirava {

namespace {

// Invalid values give an empty string.
QString entryLookClock(const QDateTime& at) {
    return at.isValid() ? at.toString(QStringLiteral("HH:mm")) : QString();
}

QString entryLookDay(const QDate& day) {
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Trimming means a missing first name or surname leaves no stray space.
QString entryLookName(const AgendaEntry& entry) {
    return (entry.firstName + ' ' + entry.surname).trimmed();
}

} // namespace

// Any DURUM outside 1 to 4, including 0, takes the default color.
int EntryLook::stateColor(int durum) {
    switch (durum) {
    case 1:
        return 16711680;
    case 2:
        return 32768;
    case 3:
        return 8421504;
    case 4:
        return 8388736;
    default:
        return 255;
    }
}

int EntryLook::color(const AgendaEntry& entry) {
    return entry.closed() ? kClosedColor : stateColor(entry.durum);
}

const QVector<int>& EntryLook::palette() {
    static const QVector<int> colors{
        0xCD7F32, 0xF5DEB3, 0xACB78E, 0xE0FFFF, 0xACE1AF, 0xFF7F50, 0x9370DB, 0x0047AB, 0x967BB6, 0xC154C1,
        0x78866B, 0xFFA6C9, 0xF95A61, 0xC41E3A, 0x99BADD, 0xFBCEB1, 0xFFBF00, 0x6D351A, 0xFAF0E6, 0xFF0000,
        0xE97451, 0xC71585, 0xFF7518, 0x003399, 0x800000, 0xBDB76B, 0x654321, 0xDE3163, 0x986960, 0xDC143C,
        0x483C32, 0x9955BB, 0xCD00CC, 0xFFA812, 0x00008B, 0x423189, 0xCD5B45, 0xCC8899, 0x03C03C, 0xE75480,
        0xFFCBA4, 0x964B00, 0x116062, 0x013220, 0xF0DC82, 0xFFFDD0, 0xF4A460, 0x7BA05B, 0x0095B6, 0x800000};
    return colors;
}

// Positions 0 to 49 index the palette directly. Positions 51 to 98 start again at index 2 (51 -
// 49) and reach 49 at 98. Position 50 and anything else get kFirstMemberColor.
int EntryLook::memberColor(int position) {
    if (position >= 0 && position <= 49)
        return palette().at(position);
    if (position >= 51 && position <= 98)
        return palette().at(position - 49);
    return kFirstMemberColor;
}

// A member already in order keeps his index, and a new one is appended. The first member seen gets
// 0, the next new one gets 1, and repeated ids never grow the vector.
int EntryLook::memberPosition(QVector<int>& order, int memberId) {
    const int found = int(order.indexOf(memberId));
    if (found >= 0)
        return found;
    order.append(memberId);
    return int(order.size()) - 1;
}

int EntryLook::badgeTextColor(int color) {
    // Adds the three 8-bit channels. 0x102030 sums to 96, which is at most 384 of the possible
    // 765, so it gets 0xFFFFFF; any sum above 384 gets 0.
    const int sum = (color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF);
    return sum <= 384 ? 0xFFFFFF : 0;
}

QString EntryLook::stateName(int durum) {
    static const QStringList names{QStringLiteral("Opsiyonlu"), QStringLiteral("Kesin"),
                                   QStringLiteral("İptal"), QStringLiteral("Başladı"),
                                   QStringLiteral("Bitti")};
    // DURUM values 0 to 4 have names; any other value gives an empty string.
    return durum >= 0 && durum < names.size() ? names.at(durum) : QString();
}

QString EntryLook::entryText(const AgendaEntry& entry) {
    if (entry.closed())
        return closedText(entry.location);
    // The name and card number always form the first line. The message and caption follow only
    // when they are not blank.
    QStringList parts{entryLookName(entry) + " - " + entry.cardNumber};
    for (const QString& part : {entry.message, entry.caption}) {
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    return parts.join(u'\n');
}

QString EntryLook::closedText(const QString& location) {
    return location.trimmed().isEmpty() ? QStringLiteral("Kapalı Zaman") : location;
}

// Puts each character on its own line, so "AB" becomes A, a line break, then B.
QString EntryLook::vertical(const QString& text) {
    QStringList letters;
    for (const QChar letter : text)
        letters.append(QString(letter));
    return letters.join(u'\n');
}

QString EntryLook::amountText(const AgendaEntry& entry) {
    // An entry with no currency amount shows no amount at all, even when a local amount is set.
    if (entry.amount == 0)
        return QString();
    return FormatFloat(QStringLiteral("#,##0.00 TL"), entry.localAmount) + " - " +
           FormatFloat(QStringLiteral("#,##0.00 "), entry.amount) + entry.currency;
}

EntryLook::Hint EntryLook::hint(const AgendaEntry& entry) {
    Hint hint;
    hint.heading = entryLookClock(entry.start) + " - " + entryLookClock(entry.finish) + " - " +
                   entryLookName(entry) + "-" + entry.cardNumber +
                   (entry.vip ? QStringLiteral("  (VİP)") : QString());
    QStringList staff;
    // Empty staff names are skipped, so a single staff member is shown without a stray comma.
    for (const QString& name : {entry.staffName, entry.secondStaffName}) {
        if (!name.isEmpty())
            staff.append(name);
    }
    hint.lines = {
        {QStringLiteral("Hizmet"), entry.serviceName},
        {QStringLiteral("Personel"), staff.join(QStringLiteral(", "))},
        {QStringLiteral("Mekan"), entry.roomName},
        {QStringLiteral("Alet"), entry.equipmentName},
        {QStringLiteral("Açıklama"), entry.message},
        {QStringLiteral("Telefon"), entry.phone},
        {QStringLiteral("Tutar"), amountText(entry)},
        {QStringLiteral("Adisyon No"), entry.billNumber},
        {QStringLiteral("C.In / C.Out"),
         QStringLiteral("%1 / %2 ").arg(entryLookDay(entry.checkIn), entryLookDay(entry.checkOut))}};
    return hint;
}

// Under the heading, each line is written as its label, " : " and its value.
QString EntryLook::Hint::text() const {
    QStringList all{heading};
    for (const auto& [label, value] : lines)
        all.append(label + " : " + value);
    return all.join(u'\n');
}

QString EntryLook::pointerCaption(const QTime& at, const QTime& selectionStart,
                                  const QTime& selectionFinish) {
    const QString format = QStringLiteral("HH:mm");
    return "Planlama (" + at.toString(format) + ") Seçim : " + selectionStart.toString(format) + "-" +
           selectionFinish.toString(format);
}

QString EntryLook::dragText(const QTime& start, const QTime& finish) {
    return start.toString(QStringLiteral("HH:mm")) + "-" + finish.toString(QStringLiteral("HH:mm"));
}

} // namespace mirava
