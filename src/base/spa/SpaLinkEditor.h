#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace mirava {

class TMiravaDB;

// "Eşleme Tanımları": which resource suits which. Table 1 is one of MEKAN, HIZMET, ALET and table 2
// one of HIZMET, ALET, GOREVLI; a name X stands for the table KR + X with X + ID and X + ADI, and the
// pair for the link table KR + table 1 + table 2, of which only six exist. Table names never come
// from elsewhere than these lists. Failures throw MiravaError with the text to show.
class SpaLinkEditor {
public:
    struct Row {
        int id = 0;
        QString name;
    };
    struct Link {
        int recId = 0;
        int id = 0; // the table 2 row
        QString name;
        bool suitable = true; // UYGUN
    };

    static QStringList firstTables() { return {"MEKAN", "HIZMET", "ALET"}; }
    static QStringList secondTables() { return {"HIZMET", "ALET", "GOREVLI"}; }
    static QString chooseSecondText() { return QStringLiteral("Lütfen 2. Tabloyu Seçiniz."); }
    static QString noSuchLinkText() { return QStringLiteral("Bu iki tablo arasında eşleme yapılamaz."); }
    // The link table of the pair; empty when the pair has none.
    static QString linkTable(const QString& first, const QString& second);

    explicit SpaLinkEditor(TMiravaDB& db);

    // Refuses a missing table 2 with chooseSecondText and a pair without a link table.
    void choose(const QString& first, const QString& second);

    QVector<Row> firstRows();
    // The table 2 rows not yet linked to the table 1 row: the only ones a link can be made to.
    QVector<Row> unlinked(int firstId);
    QVector<Link> linked(int firstId);
    // "Oluştur": one suitable link per row, in one transaction; a row already linked is left as it is,
    // so a link is never made twice even when another desk made it a moment ago.
    void create(int firstId, const QVector<int>& secondIds);
    // "Geri Al".
    void remove(const QVector<int>& recIds);
    void setSuitable(int recId, bool suitable);

private:
    QVector<Row> rows(const QString& sql, const QVariantList& params);
    void exec(const QString& sql, const QVariantList& params);

    TMiravaDB& m_db;
    QString m_first;
    QString m_second;
    QString m_link;
};

} // namespace mirava
