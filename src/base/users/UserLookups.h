#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace mirava {

class TFSDM;

// The choices the user and branch screens offer: group codes, languages, branches, stores and the
// legal companies of the branches.
class UserLookups {
public:
    // A row of another table: the key the edited row keeps and the text the user sees.
    struct Choice {
        QVariant key;
        QString text;
    };

    explicit UserLookups(TFSDM& dm);

    QStringList groups() const;
    // The condition that opens the group screen on one group.
    static QString groupFilter(const QString& group);
    // The language codes of the setup database; Turkish and English when it has none.
    QStringList languages() const;
    // "code name" per branch.
    QVector<Choice> branches() const;
    QVector<Choice> stores() const;
    QVector<Choice> companies() const;

private:
    TFSDM& m_dm;
};

} // namespace mirava
