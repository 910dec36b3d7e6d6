#pragma once

#include "screens/PasteTarget.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace mirava {

class TFSDM;

// "Excelden Kopyala ve Yapıştır": lines a user copied from a spreadsheet become rows of a list or
// record lines, each added and saved through the screen like a row typed by hand.
class SpreadsheetPaste {
public:
    // Per header cell the field it fills (empty: none) and the headers no field answers to.
    struct HeaderMatch {
        QStringList fields;
        QStringList unmatched;
    };

    explicit SpreadsheetPaste(TFSDM& dm);

    // Tab-separated lines as spreadsheets copy them; a cell holding a tab, a line break or a quote
    // comes between quotes with its quotes doubled. Blank lines are dropped.
    static QVector<QStringList> parse(const QString& text);
    // A header names a field by its name, else by its display label, else by its grid caption.
    static HeaderMatch matchHeaders(const QStringList& headers, const PasteTarget& target);

    // Asks, reads the clipboard text and pastes; the number of lines saved. A refusal throws
    // MiravaError with the user's text; a line that cannot be saved stops the paste, keeping the
    // lines saved before it.
    int run(const QString& captionLine, const std::function<QString()>& clipboard, const PasteTarget& target);

private:
    QVariant cellValue(const TDDSet& dataset, const QString& field, const QString& header,
                       const QString& text) const;
    QVariant stockId(const QString& column, const QString& text) const;

    TFSDM& m_dm;
};

} // namespace mirava
