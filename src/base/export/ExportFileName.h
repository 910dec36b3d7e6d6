#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace mirava {

class TFSDM;

// Where the list tools write their files: the user's export folder and a name made from the
// window caption.
class ExportFileName {
public:
    // A number from 0 to 99 that keeps two exports of one day apart.
    using RandomSource = std::function<int()>;

    // "Users/<user code>/" of the data folder ("Users/" before a log-in), created when missing.
    static QString userFolder(TFSDM& dm);
    // folder + caption (at most 25 characters) + "_" + year + "_" + month + "_" + day + the random
    // number + extension, e.g. "Üye Listesi_2024_3_542.xlsx".
    static QString forSpreadsheet(const QString& folder, const QString& caption, const QDate& day,
                                  const QString& extension, const RandomSource& random = {});
    // folder + caption + extension.
    static QString forDocument(const QString& folder, const QString& caption, const QString& extension);

private:
    static QString captionPart(const QString& caption);
};

} // namespace mirava
