/*
 * Presents loaded agenda entries as a read-only table for templates. One shared, ordered list of
 * named columns carries, for each column, a function that computes its value from an entry.
 * fieldNames and value both walk that list, so a column's position in fieldNames is the index
 * value expects; rows index the held entries.
 */
#include "spa/AgendaEntryRows.h"

#include "spa/EntryLook.h"

#include <QStringList>
#include <functional>

namespace mirava {

namespace {

// One column: its template name and how its value is computed from an entry.
struct AgendaRowField {
    const char* name;
    std::function<QVariant(const AgendaEntry&)> value;
};

// A missing link reads as null, so a template can tell "no room" from a room named "".
QVariant agendaRowId(int id) {
    // The null keeps the Int type, so the column still reads as an integer column.
    return id != 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

const QVector<AgendaRowField>& agendaRowFields() {
    // Built once on first use. The order defines the column indexes, so inserting a field shifts
    // every later index.
    static const QVector<AgendaRowField> fields{
        {"ID", [](const AgendaEntry& e) { return QVariant(e.id); }},
        {"START", [](const AgendaEntry& e) { return QVariant(e.start); }},
        {"FINISH", [](const AgendaEntry& e) { return QVariant(e.finish); }},
        {"TARIH", [](const AgendaEntry& e) { return QVariant(e.start.date()); }},
        {"SAAT", [](const AgendaEntry& e) { return QVariant(e.start.toString(QStringLiteral("HH:mm"))); }},
        {"BITISSAAT",
         [](const AgendaEntry& e) { return QVariant(e.finish.toString(QStringLiteral("HH:mm"))); }},
        {"UYEID", [](const AgendaEntry& e) { return agendaRowId(e.memberId); }},
        {"ADI", [](const AgendaEntry& e) { return QVariant(e.firstName); }},
        {"SOYADI", [](const AgendaEntry& e) { return QVariant(e.surname); }},
        {"ADSOYAD", [](const AgendaEntry& e) { return QVariant((e.firstName + ' ' + e.surname).trimmed()); }},
        {"KARTNO", [](const AgendaEntry& e) { return QVariant(e.cardNumber); }},
        {"VIP", [](const AgendaEntry& e) { return QVariant(e.vip ? 1 : 0); }},
        {"HIZMETID", [](const AgendaEntry& e) { return agendaRowId(e.serviceId); }},
        {"HIZMETADI", [](const AgendaEntry& e) { return QVariant(e.serviceName); }},
        {"GOREVLIID", [](const AgendaEntry& e) { return agendaRowId(e.staffId); }},
        {"GOREVLIADI", [](const AgendaEntry& e) { return QVariant(e.staffName); }},
        {"GOREVLIADI2", [](const AgendaEntry& e) { return QVariant(e.secondStaffName); }},
        {"PERSONEL",
         [](const AgendaEntry& e) {
             // removeAll also drops empty names, since QString() equals "". Names "A" and "" give
             // "A", "A" and "B" give "A / B", and none gives empty text.
             QStringList staff{e.staffName, e.secondStaffName};
             staff.removeAll(QString());
             return QVariant(staff.join(QStringLiteral(" / ")));
         }},
        {"MEKANID", [](const AgendaEntry& e) { return agendaRowId(e.roomId); }},
        {"MEKANADI", [](const AgendaEntry& e) { return QVariant(e.roomName); }},
        {"ALETID", [](const AgendaEntry& e) { return agendaRowId(e.equipmentId); }},
        {"ALETADI", [](const AgendaEntry& e) { return QVariant(e.equipmentName); }},
        {"DURUM", [](const AgendaEntry& e) { return QVariant(e.durum); }},
        {"DURUMADI",
         [](const AgendaEntry& e) {
             // A closed-time entry shows the text of its closure kind instead of a booking state
             // name.
             return QVariant(e.closed() ? EntryLook::closedText(e.location) : EntryLook::stateName(e.durum));
         }},
        {"OPTIONS", [](const AgendaEntry& e) { return QVariant(e.options); }},
        {"OPS", [](const AgendaEntry& e) { return QVariant(e.ops); }},
        {"DOVIZKODU", [](const AgendaEntry& e) { return QVariant(e.currency); }},
        {"DOVIZTUTAR", [](const AgendaEntry& e) { return QVariant(e.amount); }},
        {"TL_TUTAR", [](const AgendaEntry& e) { return QVariant(e.localAmount); }},
        {"EVRAKNO", [](const AgendaEntry& e) { return QVariant(e.billNumber); }},
        {"MESSAGE", [](const AgendaEntry& e) { return QVariant(e.message); }},
        {"CAPTION", [](const AgendaEntry& e) { return QVariant(e.caption); }},
        {"ADSOYAD2", [](const AgendaEntry& e) { return QVariant(e.phone); }},
    };
    return fields;
}

} // namespace

// The names come out in column order, matching the indexes value takes.
QStringList AgendaEntryRows::fieldNames() const {
    QStringList names;
    for (const AgendaRowField& field : agendaRowFields())
        names.append(QString::fromLatin1(field.name));
    return names;
}

QVariant AgendaEntryRows::value(int row, int column) const {
    // An out-of-range row or column gives an invalid QVariant, unlike the typed nulls of the id
    // columns.
    if (row < 0 || row >= m_entries.size() || column < 0 || column >= agendaRowFields().size())
        return {};
    return agendaRowFields()[column].value(m_entries[row]);
}

} // namespace mirava
