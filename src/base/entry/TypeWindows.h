#pragma once

#include "entry/EntryWindow.h"

#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TMiravaDB;

// The entry windows of one membership type as its card lists them.
class TypeWindows {
public:
    explicit TypeWindows(TMiravaDB& db);

    // The type's windows by the date they are valid from.
    std::optional<QVector<EntryWindow>> read(int typeId);
    // "Pzt, Sal 06:00-12:00 (01.03.2025 tarihinden)"; "Seçilmedi" stands for no day.
    static QString describe(const EntryWindow& window);
    // "Pzt" … "Paz" for Monday = 0 … Sunday = 6.
    static QString shortDayName(int day);

    const QString& lastError() const { return m_lastError; }

private:
    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
