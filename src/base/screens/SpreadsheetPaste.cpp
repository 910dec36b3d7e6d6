/*
 * Turns clipboard text copied from a spreadsheet into dataset rows. run asks the user first, then
 * parse splits the text into lines of cells. When the user says the first line holds headers,
 * matchHeaders maps each header to a field; otherwise the cells follow the grid's visible columns.
 * Each line is then added, filled through cellValue and saved through the target's own callbacks,
 * and the paste stops at the first line the target refuses to add or save. cellValue turns stock
 * names or codes into STOK keys and the text of date columns into date-times.
 */
#include "screens/SpreadsheetPaste.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"

#include <QDateTime>

namespace mirava {

namespace {
// The stock items: a pasted name or code is stored as the item's key.
const QString kStockTable = QStringLiteral("STOK");
const QString kStockKey = QStringLiteral("STOKID");

// Case and surrounding blanks are ignored, so " stok kodu " matches "STOK KODU".
bool sameTrimmed(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Returns the first field, in the dataset's order, whose entry in `names` (keyed by the
// upper-cased field) matches the header; fields with no entry are passed over.
QString findField(const QString& header, const QStringList& fields, const QHash<QString, QString>& names) {
    for (const QString& field : fields) {
        const auto name = names.constFind(field.toUpper());
        if (name != names.constEnd() && sameTrimmed(*name, header))
            return field;
    }
    return {};
}

// Spreadsheets copy dates as the desk writes them: "dd.MM.yyyy", with or without the time.
QVariant dateValue(const QString& text) {
    // Formats are tried from longest to shortest; the last one takes a day or month written
    // without a leading zero. Text that no format accepts is returned unchanged.
    for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return text;
}
} // namespace

SpreadsheetPaste::SpreadsheetPaste(TFSDM& dm) : m_dm(dm) {}

// A quote opens a quoted cell only as the cell's first character. Inside it, a doubled quote gives
// one quote and a single quote closes it; characters after the closing quote are added as plain
// text. Carriage returns outside quotes are dropped, so CRLF line ends act like plain newlines.
QVector<QStringList> SpreadsheetPaste::parse(const QString& text) {
    QVector<QStringList> lines;
    QStringList cells;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    // Closes the current cell into the line and keeps the line only if some cell holds more than
    // blanks, so an empty row or a trailing newline adds nothing.
    const auto endLine = [&] {
        cells.append(cell);
        const bool blank =
            std::all_of(cells.cbegin(), cells.cend(), [](const QString& c) { return c.trimmed().isEmpty(); });
        if (!blank)
            lines.append(cells);
        cells.clear();
        cell.clear();
        cellStarted = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == '\t') {
            cells.append(cell);
            cell.clear();
            cellStarted = false;
        } else if (c == '\n') {
            endLine();
        } else if (c != '\r') {
            cell += c;
            cellStarted = true;
        }
    }
    // Text that ends without a newline still yields its last line: "a\tb" gives one line [a, b].
    // Text that ends in a newline leaves nothing pending, so no extra line is made.
    if (cellStarted || !cells.isEmpty() || !cell.isEmpty())
        endLine();
    return lines;
}

SpreadsheetPaste::HeaderMatch SpreadsheetPaste::matchHeaders(const QStringList& headers,
                                                             const PasteTarget& target) {
    HeaderMatch match;
    const QStringList fields = target.dataset ? target.dataset->fieldNames() : QStringList();
    for (const QString& header : headers) {
        QString field;
        // An exact name match takes precedence over labels and captions; if several names match,
        // the loop keeps the last.
        for (const QString& name : fields) {
            if (sameTrimmed(name, header))
                field = name;
        }
        if (field.isEmpty())
            field = findField(header, fields, target.labels);
        if (field.isEmpty())
            field = findField(header, fields, target.captions);
        // A column without a header holds nothing a field could be told to take.
        if (field.isEmpty() && !header.trimmed().isEmpty())
            match.unmatched.append(header.trimmed());
        // An empty entry is appended for unmatched headers too, so `fields` stays aligned with the
        // header cells by index.
        match.fields.append(field);
    }
    return match;
}

// A failed query or a missing row gives a null QVariant, which run passes to setValue like any
// other value.
QVariant SpreadsheetPaste::stockId(const QString& column, const QString& text) const {
    QueryResult rows;
    if (!m_dm.DB().run("SELECT " + kStockKey + " FROM " + kStockTable + " WHERE " + column + " = ?",
                       {text.trimmed()}, &rows) ||
        rows.isEmpty())
        return {};
    return rows.value(0, 0);
}

QVariant SpreadsheetPaste::cellValue(const TDDSet& dataset, const QString& field, const QString& header,
                                     const QString& text) const {
    // Blank cells become null values, not empty strings.
    if (text.trimmed().isEmpty())
        return {};
    // A STOKID column pasted under the header "Stok Adı" or "Stok Kodu" holds a name or a code, so
    // it is replaced by the key of the matching STOK row.
    if (sameTrimmed(field, kStockKey)) {
        if (sameTrimmed(header, QStringLiteral("Stok Adı")))
            return stockId(QStringLiteral("ADI"), text);
        if (sameTrimmed(header, QStringLiteral("Stok Kodu")))
            return stockId(QStringLiteral("KODU"), text);
    }
    const int column = dataset.fieldIndex(field);
    if (column >= 0 && dataset.fieldInfo(column).kind == ColumnKind::DateTime)
        return dateValue(text.trimmed());
    return text;
}

int SpreadsheetPaste::run(const QString& captionLine, const std::function<QString()>& clipboard,
                          const PasteTarget& target) {
    IMessageService& messages = m_dm.messages();
    // Without a dataset nothing is asked and 0 is returned.
    if (!target.dataset || !messages.confirm("Excelden Kolon Başlıkları ile  Hafızaya Aldığınız Satırları " +
                                             captionLine + " ne  Kopyalacaktır ; Emin misiniz ?"))
        return 0;
    const QString text = clipboard();
    if (text.trimmed().isEmpty())
        throw MiravaError(QStringLiteral(
            "Önce aktarmak istediğiniz satırları excelden kolon başlıkları ile birlikte hafızaya "
            "kopyalayınız!"));
    const bool withHeaders = messages.confirm(QStringLiteral("İlk satırda kolon başlıkları var mı?"));
    QVector<QStringList> lines = parse(text);
    QStringList headers;
    QStringList fields = target.visibleFields;
    // Without headers, cells fill target.visibleFields from left to right. `headers` then stays
    // empty, so headers.value(c) gives an empty header and cellValue never looks up stock keys.
    if (withHeaders && !lines.isEmpty()) {
        headers = lines.takeFirst();
        const HeaderMatch match = matchHeaders(headers, target);
        if (!match.unmatched.isEmpty() &&
            !messages.confirm("Aşağıdaki alanlar bulunamadı. Bu alanlar aktarılmadan devam edilsin mi ?\n" +
                              match.unmatched.join('\n')))
            throw MiravaError(QStringLiteral("Kullanıcı İsteği İle İptal Edildi."));
        fields = match.fields;
    }
    BusyScope busy(m_dm);
    int saved = 0;
    for (int n = 0; n < lines.size(); ++n) {
        m_dm.StatusText(QStringLiteral("Excelden Satırlar Alınıyor %1/%2").arg(n + 1).arg(lines.size()));
        // A refused add ends the loop without cancel; a failed save cancels only the row added for
        // this line.
        if (!target.add())
            break;
        const QStringList& cells = lines[n];
        // Only as many cells as there are fields are used. Extra cells are ignored, and fields
        // beyond a short line are not set here.
        for (int c = 0; c < std::min(cells.size(), fields.size()); ++c) {
            if (!fields[c].isEmpty())
                target.dataset->setValue(fields[c],
                                         cellValue(*target.dataset, fields[c], headers.value(c), cells[c]));
        }
        if (!target.save()) {
            target.cancel();
            break;
        }
        ++saved;
    }
    // Clears the progress text once the loop ends, whether it finished or stopped early.
    m_dm.StatusText(QString());
    return saved;
}

} // namespace mirava
