#pragma once

#include "data/TDDSet.h"
#include "screens/FormConfig.h"
#include "screens/ScreenRights.h"
#include "screens/SelectResult.h"
#include "screens/StdCommandRules.h"

#include <QAction>
#include <QDateEdit>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QDialog;
class QLabel;
class QMenuBar;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;

namespace mirava {

class FieldBinder;
class ListTools;
class TDBGrid;
class TFSDM;
class WidgetTreeFilter;

// The standard browse/edit screen: a list of one table's rows, a card for one row and optionally a
// detail list of the current row. Descendants create their list dataset's columns and card editors;
// everything else — adding, editing, saving, deleting, copying, choosing, navigating, filtering,
// rights and the per-screen configuration — happens here the same way for every screen.
class TFStdDev : public QWidget {
    Q_OBJECT
public:
    enum Page { TSG = 0, TSR = 1, TSD = 2 };
    enum Move { First, Prior, Next, Last };
    static constexpr int kSelected = SelectResult::kSelected;

    TFStdDev(TFSDM& dm, const QString& formName, const QString& caption, QWidget* parent = nullptr);
    ~TFStdDev() override;

    // The key of the row this screen last chose (select mode) or saved when opened for one row.
    QString chosenKey() const { return m_chosenKey; }

    TDDSet& tDBG() { return *m_list; }
    TDDSet* FtRec() const { return m_lines; }
    TDDSet& tDetay() { return *m_detail; }
    FieldBinder& binder() { return *m_binder; }
    QWidget* cardArea() const { return m_cardArea; }
    TDBGrid* DBG() const { return m_grid; }
    TDBGrid* RDBD() const { return m_linesGrid; }
    TDBGrid* DBD() const { return m_detailGrid; }
    ListTools& listTools() const { return *m_listTools; }
    const FormConfig& config() const { return m_config; }
    const QString& formName() const { return m_formName; }
    QString caption() const { return windowTitle(); }
    int currentPage() const;
    QString captionLine() const;
    // The list dataset's user condition as the last refresh set it.
    QString tDDSetFilter() const { return m_list->eFilterUser; }
    QString rowIndicatorText() const;
    QString statusText() const;
    // The user's rights on this screen, as last applied.
    const ScreenRights& rights() const { return m_rights; }
    // The one test of whether a command may run now, whichever way it is asked for.
    bool commandEnabled(StdCommandRules::Command command) const;
    // Whether typing into the card's editors may change the row now.
    bool cardEditable() const;
    // The screen's own menu, made on first use; its items follow the rights of the caption + " MENU".
    QMenuBar* screenMenu();

    // Called by the opener before the screen is shown: mode -1 new row, 0 list, 1 card, 2 detail.
    // False (with the user's warning) when mode 1 finds no row: the screen must not appear.
    bool prepareOpen(int mode, const QString& filter, QString* warning);
    // Runs the screen modally (select mode or a modal opener); the result is kSelected, OK or Cancel.
    int execModal();
    // An open screen reused for another filter: the screen's own condition and the new one.
    bool reopenWithFilter(const QString& filter);
    // An open screen brought forward again: rights read anew, the filter applied, mode 1 edits.
    void reuse(int mode, const QString& filter);
    void setSelectMode(bool on);

    // Commands.
    bool Add();
    bool Edit();
    bool View();
    bool Save();
    void Cancel();
    bool Delete();
    bool Clone();
    // The report chooser over this screen's report folder and datasets.
    bool Print();
    void Select();
    void Detail();
    void Navigate(Move move);
    void CloseScreen();
    void AddCloneIgnore(const QString& name) { m_ignoreList.append(name.toUpper()); }
    void setRecordLines(TDDSet* lines);
    // A combo box offering the shared value list of this dataset's field; F3 opens the list screen.
    void bindValueList(QComboBox* box, const QString& field, const QString& label = {});

    // The list refresh: grid filter, period, tab and branch conditions into the list dataset.
    virtual bool Filitrele();

    // State fields the openers and descendants read.
    int AP = 0;
    bool Modal = false;
    bool SecModu = false;
    bool Secildi = false;
    bool Browser = false;
    bool KaydettenSonraKapatma = false;
    QString IslemMode;
    QString FGridFilter;
    // A screen's own search box narrows the list like the grid's filter row does.
    QString SearchFilter;
    QString TabFilitresi;
    QString branchList;
    // A folder of its own under the screen's report folder, for screens with several kinds of print.
    QString FOzelYazdirDizin;

    QAction* AEkle;
    QAction* AYenile;
    QAction* AGor;
    QAction* ASil;
    QAction* ASec;
    QAction* ACogalt;
    QAction* ADetay;
    QAction* AKaydet;
    QAction* AVazgec;
    QAction* Kapat;
    QAction* AIlkKayit;
    QAction* AOnceki;
    QAction* ASonraki;
    QAction* ASonKayit;
    QAction* ADgeri;
    QAction* ADYenile;
    QAction* AFilitre;
    QAction* AYazdir;

Q_SIGNALS:
    void screenClosed();

protected:
    // Overridable steps of descendants.
    virtual void RecordShow();
    virtual void RecordNoShow();
    virtual void PCChange();
    virtual void BtnVazgecClick();
    // The delete of the list's rows once the command is allowed; a descendant that deletes more
    // than the row (or refuses some rows) overrides it.
    virtual bool DeleteRecords();
    virtual void UpdateBatch_DigerDetayTablolar() {}
    virtual void CancelBatch_DigerDetayTablolar() {}
    // Rows a descendant keeps beside the card's row (pages of its own) are written before the card is
    // saved, lets go of its row or closes. False when that failed: the user has been shown why, and
    // the card stays as it is with those rows as typed.
    virtual bool settleCardRows() { return true; }
    // For a descendant's commands that write what belongs to the card's row (its lines, its
    // password, rows of other tables): the row may be written as a whole, or the refusal is thrown.
    void requireRecordWritable() const;
    // Descendants set their datasets up here (table, order, card editors) before the first show.
    virtual FormDefaults defaults() const;
    // How many rows the list reads while the user has not narrowed it.
    virtual int unfilteredRowLimit() const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TFSDM& m_dm;

private:
    QString m_chosenKey;
    void buildActions();
    void buildPages();
    void buildTitleBar(QWidget* titleBar);
    void readConfiguration();
    void applyRights();
    StdCommandRules::Situation situation() const;
    // The card shows its record-lines grid: adding, deleting and copying act on the lines.
    bool linesShown() const;
    void updateGridEditing();
    void updateCardEditing();
    void updateActions();
    void updateTitle();
    void showPage(Page page);
    // A row being edited in the list is saved before the list is read again, never dropped.
    void postBeforeRefresh();
    bool requiredColumnsFilled();
    bool postList();
    void handlePostError();
    void done(int result);
    void setPeriod(const QDate& first, const QDate& last);
    void buildTabs();
    void chooseBranches();
    void showSql();
    void loadValueList(QComboBox* box, const QString& section);
    bool screenEvent(QWidget* target, QEvent* event);
    bool screenKey(QWidget* target, QKeyEvent* key);
    // An open cell editor of any grid hands its value over before a save or a cancel looks at the data.
    void commitGridEdits();
    // The detail list's unsaved changes, saved or dropped as the user says; false when saving failed.
    bool settleDetail();
    void reopenDetail();
    bool deleteSelectedRows(TDDSet& dataset, TDBGrid& grid);
    bool cloneDetailRow();
    void buildToolsMenu(QToolButton* button);

    QString m_formName;
    FormConfig m_config;
    std::unique_ptr<TDDSet> m_list;
    std::unique_ptr<TDDSet> m_detail;
    TDDSet* m_lines = nullptr;
    FieldBinder* m_binder = nullptr;
    QStackedWidget* m_pages = nullptr;
    TDBGrid* m_grid = nullptr;
    TDBGrid* m_linesGrid = nullptr;
    TDBGrid* m_detailGrid = nullptr;
    ListTools* m_listTools = nullptr;
    WidgetTreeFilter* m_screenEvents = nullptr;
    QWidget* m_cardArea = nullptr;
    QTabBar* m_tabs = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_rowIndicator = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_branchLabel = nullptr;
    QWidget* m_periodBar = nullptr;
    QDateEdit* m_firstDate = nullptr;
    QDateEdit* m_lastDate = nullptr;
    QPointer<QDialog> m_modalHost;
    QMenuBar* m_screenMenu = nullptr;
    ScreenRights m_rights;
    // The card's editors follow a browsed row's changes only with auto-edit on ("&Göster" turns it off).
    bool m_autoEdit = true;
    // The card shows a row added since it opened: its lines may be written with the add right.
    bool m_newRecord = false;
    QVector<QPointer<QWidget>> m_lockedEditors; // editors this screen made read-only or disabled
    QStringList m_ignoreList;
    std::optional<QString> m_ownFilter; // the descendant's condition, before any opener joined one
    bool m_shownOnce = false;
    bool m_closing = false;
};

} // namespace mirava
