#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace mirava {

class TFSDM;
class TDDSet;

// What a screen is when it is first created: its caption, list dataset and design. The FORMLAR row
// made from it can then be changed by the user without touching the program.
struct FormDefaults {
    QString formName; // the screen's name; stored upper case
    QString caption;
    QString cardCaption;
    QString detailCaption;
    bool maximised = false;
    bool listEditable = false;
    bool detailEditable = false;
    QString tableName;
    QString filter;
    QString columns;
    QString order;
    int width = 0;
    int height = 0;
    QString dateColumn;
    int periodCode = 0;
    QString requiredColumns; // "ADI,SOYADI,": what the card may not be saved without
};

// One screen's row of FORMLAR: titles, row limit, period and tab filters, required columns,
// caption overrides, window size and the detail page's table.
struct FormConfig {
    bool loaded = false;
    QString formName;
    QString caption;
    int windowState = 0;
    int maxRows = 1000;
    QString listTitle;
    QString cardTitle;
    QString titleColumn;
    bool listEditable = false;
    bool detailEditable = false;
    QString dateColumn;
    int periodCode = 0;
    QString tabColumn;
    int tabWidth = 0;
    QString tabSql;
    QString tabs;
    QString requiredColumns;  // "ADI,SOYADI,"
    QString captionOverrides; // "lblAdi=Adı;lblSoyadi=Soyadı;"
    int width = 0;
    int height = 0;
    bool designActive = true;
    bool keepCardPage = false;
    QString detailTable;
    QString detailKey;
    QString masterKey;

    // Reads the screen's row, inserting it from the defaults first when it is missing; `loaded` stays
    // false when the row can be neither read nor made (the screen then keeps its design).
    static FormConfig loadOrCreate(TFSDM& dm, const FormDefaults& defaults);

    bool isRequired(const QString& field) const;
    // name → text, for the controls named in ETIKETLER.
    QHash<QString, QString> overrides() const;

    bool saveSize(TFSDM& dm, int state, int newWidth, int newHeight) const;
    bool saveRequired(TFSDM& dm, const QStringList& columns);
    // Deletes the screen's rows of FORMLAR and FORMDETAY.
    static bool remove(TFSDM& dm, const QString& formName);
};

} // namespace mirava
