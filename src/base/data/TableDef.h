#pragma once

#include "data/FieldDef.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

namespace mirava {

// A table of the catalogue: its name and its columns, the first column being the key, and the
// columns a screen looks rows up by, each list one index.
struct TableDef {
    QString name;
    QVector<FieldDef> fields;
    QVector<QStringList> indexes{};

    const FieldDef& key() const { return fields.first(); }
    // Integer keys (not identity) are handed out by the counters, which maintenance raises past the keys.
    bool hasCounterKey() const { return !fields.isEmpty() && fields.first().kind == ColumnKind::Integer; }
    const FieldDef* field(const QString& column) const {
        for (const FieldDef& f : fields) {
            if (f.name.compare(column, Qt::CaseInsensitive) == 0)
                return &f;
        }
        return nullptr;
    }
};

// Shorthands that keep the catalogue readable: Txt("ADI", 50), Int("UYEID"), Dt("TARIH"), …
inline FieldDef Txt(const QString& name, int size) {
    return {name, ColumnKind::Text, size};
}
inline FieldDef Memo(const QString& name) {
    return {name, ColumnKind::Memo, 0};
}
inline FieldDef Blob(const QString& name) {
    return {name, ColumnKind::Blob, 0};
}
inline FieldDef Int(const QString& name) {
    return {name, ColumnKind::Integer, 0};
}
inline FieldDef Small(const QString& name) {
    return {name, ColumnKind::SmallInt, 0};
}
inline FieldDef Flt(const QString& name) {
    return {name, ColumnKind::Float, 0};
}
inline FieldDef Dt(const QString& name) {
    return {name, ColumnKind::DateTime, 0};
}
inline FieldDef Bit(const QString& name) {
    return {name, ColumnKind::Boolean, 0};
}
inline FieldDef Bcd(const QString& name) {
    return {name, ColumnKind::Bcd, 0};
}
inline FieldDef Ident(const QString& name) {
    return {name, ColumnKind::AutoIncrement, 0};
}
inline FieldDef Guid(const QString& name) {
    return {name, ColumnKind::Guid, 0};
}
// NotNullDefault(Small("TIPI"), "0"): never empty, 0 unless a value is given.
inline FieldDef NotNullDefault(FieldDef field, const QString& value) {
    field.notNullDefault = value;
    return field;
}

} // namespace mirava
