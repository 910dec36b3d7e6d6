#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mirava {

class IMessageService;

// A list column as the screen's grid shows it.
struct ListLayoutColumn {
    QString field;
    QString title;
    int pixelWidth = 0;
    bool numeric = false;
};

// The layouts a screen prints with until someone designs its own: every field of the record under
// its name, or the grid's columns under a heading of product, date, time and user.
class DefaultTextLayouts {
public:
    static QStringList recordLayout(const QStringList& fields);
    // Columns whose field the list does not have are left out.
    static QStringList listLayout(const QString& title, const QList<ListLayoutColumn>& columns,
                                  const QStringList& listFields, bool turkish);
    // The layout file of a screen: the first eight characters of its name and `extension`.
    static QString fileName(const QString& screenName, const QString& extension);
};

// Writes "<screen>.Rpf" into `layoutFolder` when it is missing; a failure is shown and gives false.
bool WriteDefaultRecordLayout(const QStringList& fields, const QString& screenName,
                              const QString& layoutFolder, IMessageService& messages);
// Writes "<screen>.Lst" into `layoutFolder` when it cannot be read; false when it could not be written.
bool RaporOlustur(const QString& screenName, const QString& title, const QList<ListLayoutColumn>& columns,
                  const QStringList& listFields, bool turkish, const QString& layoutFolder);

} // namespace mirava
