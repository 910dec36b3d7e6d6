#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

class TMiravaDB;

// The value lists of a screen's fields, kept as OPTIONS rows of the setup database under a section
// named after the screen's list and the field ("LIST.FIELD").
class ValueLists {
public:
    explicit ValueLists(TMiravaDB& setup);

    static QString section(const QString& listName, const QString& field);
    // The condition that keeps the options screen to one section.
    static QString sectionFilter(const QString& section);

    // The active values of a section by name; empty when they cannot be read.
    QStringList values(const QString& section) const;
    // The value of the option row `id`; empty when there is none.
    QString valueOf(qlonglong id) const;

private:
    TMiravaDB& m_setup;
};

} // namespace mirava
