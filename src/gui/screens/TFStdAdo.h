#pragma once

#include "screens/StdAdoChangeLog.h"
#include "screens/TFStdDev.h"
#include "textreports/DefaultTextLayouts.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mirava {

// The older list-and-card screen, still behind a few screens: the standard screen with plain grids
// (no filter row), a search box under the list, a balance line under the detail list, "Kaydet ve
// &Yeni" and "Satır &Sil  " on the card, save failures that name the row or the line that failed,
// and a LOG row of its own for every row added, changed or deleted.
class TFStdAdo : public TFStdDev {
    Q_OBJECT
public:
    TFStdAdo(TFSDM& dm, const QString& formName, const QString& caption, QWidget* parent = nullptr);

    // The column the search box looks in; it follows the list grid's current column.
    QString searchColumn() const { return m_searchColumn; }
    void setSearchColumn(const QString& column);
    QLineEdit* searchBox() const { return m_search; }
    QString balanceText() const;

    // The card's save: a failed row shows "Kayıt yapılamadı : ", a failed line "Detay kaydı
    // yapılamadı : " and the card stays open; otherwise the standard save goes on.
    bool SaveCard();
    // Saves the card and opens a new row at once, also on a screen opened for one row.
    bool SaveAndNew();
    bool SaveAndPrint();
    // Deletes the current line of the record-lines dataset.
    bool DeleteLine();

    // The text prints: the record with its lines (".Rpf"), and on "&Listele" the list (".Lst")
    // after the choice of output; on the detail page both print the detail list. False when
    // nothing was printed.
    bool PrintRecord();
    bool ListPrint();
    // "Liste Çıktısı Dizaynını Göster": the list layout in the text editor after the system password.
    bool ShowListLayout();

    QPushButton* BtnKaydetYeni = nullptr;
    QPushButton* BtnKaydetYazdir = nullptr;
    QPushButton* BtnSatirSil = nullptr;

protected:
    void PCChange() override;

    // The list dataset's events run these. A descendant that handles one overrides it and calls
    // this base, which keeps the change log.
    virtual void tGridBeforePost(TDDSet& dataset);
    virtual void tGridAfterPost(TDDSet& dataset);
    virtual void tGridBeforeDelete(TDDSet& dataset);
    virtual void tGridAfterDelete(TDDSet& dataset);

private:
    void buildSearchBar();
    void buildBalanceLine();
    void buildCardButtons();
    void buildPrintMenu();
    QList<ListLayoutColumn> listColumns() const;
    void search(const QString& text);
    void updateBalance();
    void writeLog(StdAdoChangeLog::Operation operation, const TDDSet& dataset,
                  const QVector<QVariant>& values);

    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_search = nullptr;
    QString m_searchColumn;
    QLabel* m_balance = nullptr;
    // What the row looked like before the change being written, for its log row.
    StdAdoChangeLog::Operation m_pendingOperation = StdAdoChangeLog::Operation::Edit;
    QVector<QVariant> m_before;
};

} // namespace mirava
