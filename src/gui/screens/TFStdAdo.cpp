/*
 * Extends the standard list-and-card screen with a search box under the list grid, a balance line
 * under the detail grid, card buttons that save and then add a row or print, a text-print menu and
 * a change log of its own for the list dataset. The constructor builds each part onto the page
 * layouts the base already made, then rewires the save action and the list dataset's post and
 * delete hooks. Each before-hook stores the pending operation and the row's prior values in
 * m_before, and the matching after-hook hands them to writeLog, so a before call must come ahead
 * of its after call on the same row. Card saves go through SaveCard, which posts the row and its
 * lines itself before the base Save runs.
 */
#include "screens/TFStdAdo.h"

#include "screens/ShowingFailure.h"

#include "data/TDDSetModel.h"
#include "data/TMiravaDB.h"
#include "datamodule/Messages.h"
#include "datamodule/PasswordPrompt.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/FieldBinder.h"
#include "screens/GridExportTable.h"
#include "screens/StdAdoBalance.h"
#include "screens/StdAdoSearch.h"
#include "screens/StdFormRules.h"
#include "screens/TDBGrid.h"
#include "textreports/StdTextPrint.h"
#include "textreports/TFLCTuru.h"
#include "textreports/TextOutputWindows.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>

namespace mirava {

namespace {
// Column descriptions in field order, so index c here matches index c of currentValues for the
// same dataset.
QVector<ColumnInfo> fieldsOf(const TDDSet& ds) {
    QVector<ColumnInfo> fields;
    for (int c = 0; c < ds.fieldCount(); ++c)
        fields.append(ds.fieldInfo(c));
    return fields;
}

// Reads every field of the row at recNo(); a dataset with no fields gives an empty vector.
QVector<QVariant> currentValues(const TDDSet& ds) {
    QVector<QVariant> values;
    for (int c = 0; c < ds.fieldCount(); ++c)
        values.append(ds.value(ds.recNo(), c));
    return values;
}

// The page a grid or the card area sits on lays its parts out top to bottom.
QBoxLayout* pageLayout(QWidget* part) {
    // qobject_cast yields null when the parent's layout is not a QBoxLayout, so each part passed
    // here must sit directly on a page built with a box layout.
    return qobject_cast<QBoxLayout*>(part->parentWidget()->layout());
}
} // namespace

// Runs after the base has built the pages, grids and actions, which is what lets the build steps
// below find their page layouts and grids.
TFStdAdo::TFStdAdo(TFSDM& dm, const QString& formName, const QString& caption, QWidget* parent)
    : TFStdDev(dm, formName, caption, parent) {
    // The list, record-lines and detail grids all drop the filter row, so filtering on the list
    // comes only from the search box and the base's other filters.
    for (TDBGrid* grid : {DBG(), RDBD(), DBD()})
        grid->setFilterRowVisible(false);
    buildSearchBar();
    buildBalanceLine();
    buildCardButtons();
    buildPrintMenu();
    // The save of this screen names what failed; every other way into the standard save stays.
    disconnect(AKaydet, &QAction::triggered, this, nullptr);
    connect(AKaydet, &QAction::triggered, this, showingFailure([this] { SaveCard(); }));
    // This screen writes its LOG rows in its own format; the dataset's rows would be doubles.
    tDBG().eNoChangeLog = true;
    // These assignments replace any handler already set on the dataset; a descendant extends the
    // behaviour through the virtual tGrid methods instead.
    tDBG().BeforePost = [this](TDDSet& ds) { tGridBeforePost(ds); };
    tDBG().AfterPost = [this](TDDSet& ds) { tGridAfterPost(ds); };
    tDBG().BeforeDelete = [this](TDDSet& ds) { tGridBeforeDelete(ds); };
    tDBG().AfterDelete = [this](TDDSet& ds) { tGridAfterDelete(ds); };
}

// The label shows the name of the searched column, and every edit of the box searches again at
// once.
void TFStdAdo::buildSearchBar() {
    auto* bar = new QHBoxLayout;
    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName("lblAra");
    m_search = new QLineEdit(this);
    m_search->setObjectName("EdAra");
    m_search->setPlaceholderText("Ara");
    bar->addWidget(m_searchLabel);
    bar->addWidget(m_search, 1);
    pageLayout(DBG())->addLayout(bar);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
    // Follows the list grid's current column; a column index at or past the dataset's field count
    // is ignored, so the label only ever names a real field.
    connect(DBG()->view()->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.column() < tDBG().fieldCount())
                    setSearchColumn(tDBG().fieldInfo(current.column()).name);
            });
    // After the list is read again, a searched column that no longer exists falls back to the
    // first field; with no fields the old name stays and search() returns at once because
    // fieldIndex gives -1.
    connect(&tDBG(), &TDDSet::dataReset, this, [this] {
        if (!tDBG().hasField(m_searchColumn) && tDBG().fieldCount() > 0)
            setSearchColumn(tDBG().fieldInfo(0).name);
    });
}

void TFStdAdo::setSearchColumn(const QString& column) {
    m_searchColumn = column;
    m_searchLabel->setText(column);
}

// The typed text, the field's kind and today's date go to StdAdoSearch: a non-empty message is
// shown and nothing moves; otherwise the first matching row becomes current, and no match leaves
// the current row as it is.
void TFStdAdo::search(const QString& text) {
    const int column = tDBG().fieldIndex(m_searchColumn);
    if (column < 0)
        return;
    const StdAdoSearch wanted(text, tDBG().fieldInfo(column).kind, QDate::currentDate());
    if (!wanted.message().isEmpty()) {
        ShowMsg(wanted.message());
        return;
    }
    const int row = wanted.firstRow(tDBG(), column);
    if (row < 0)
        return;
    // Moving the dataset first makes recNo() the found row, which the row selection below then
    // highlights.
    tDBG().moveTo(row);
    // Only the selection changes: the grid's current column, which names the searched one, stays.
    DBG()->view()->selectionModel()->select(DBG()->model()->index(tDBG().recNo(), 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The balance line goes under the detail grid on the detail page.
void TFStdAdo::buildBalanceLine() {
    m_balance = new QLabel(this);
    m_balance->setObjectName("lblBakiye");
    pageLayout(DBD())->addWidget(m_balance);
    // The detail list is open only while its page is shown; each change of its rows is summed again.
    const auto refresh = [this] {
        if (currentPage() == TSD)
            updateBalance();
    };
    connect(&tDetay(), &TDDSet::dataReset, this, refresh);
    // Inserted, removed and changed rows all trigger the same refresh as a full reset, so the sum
    // always reflects the rows on screen.
    for (auto rowSignal : {&TDDSet::rowInserted, &TDDSet::rowRemoved, &TDDSet::rowChanged})
        connect(&tDetay(), rowSignal, this, refresh);
}

QString TFStdAdo::balanceText() const {
    return m_balance->text();
}

// When StdAdoBalance gives no line the label is cleared and the failure notice is shown, so an old
// sum never stays visible.
void TFStdAdo::updateBalance() {
    const std::optional<QString> line = StdAdoBalance::forDataset(tDetay());
    m_balance->setText(line.value_or(QString()));
    if (!line)
        ShowMsg(StdAdoBalance::failureNotice());
}

// The line delete button starts hidden; PCChange shows it once a lines dataset exists. The stretch
// after the three buttons keeps them packed to the left.
void TFStdAdo::buildCardButtons() {
    auto* bar = new QHBoxLayout;
    BtnKaydetYeni = new QPushButton("Kaydet ve &Yeni", this);
    BtnKaydetYeni->setObjectName("BtnKaydetYeni");
    BtnSatirSil = new QPushButton("Satır &Sil  ", this);
    BtnSatirSil->setObjectName("BtnSatirSil");
    BtnSatirSil->setVisible(false);
    BtnKaydetYazdir = new QPushButton("Kaydet ve Ya&zdır", this);
    BtnKaydetYazdir->setObjectName("BtnKaydetYazdir");
    bar->addWidget(BtnKaydetYeni);
    bar->addWidget(BtnKaydetYazdir);
    bar->addWidget(BtnSatirSil);
    bar->addStretch(1);
    pageLayout(cardArea())->addLayout(bar);
    connect(BtnKaydetYeni, &QPushButton::clicked, this, showingFailure([this] { SaveAndNew(); }));
    connect(BtnKaydetYazdir, &QPushButton::clicked, this, showingFailure([this] { SaveAndPrint(); }));
    connect(BtnSatirSil, &QPushButton::clicked, this, showingFailure([this] { DeleteLine(); }));
}

// Runs after the base has opened or closed the lines for the new page, so the button follows
// whether FtRec() gives a dataset.
void TFStdAdo::PCChange() {
    TFStdDev::PCChange();
    BtnSatirSil->setVisible(FtRec() != nullptr);
}

// The required-column check runs only while the screen is visible and its configuration is loaded,
// matching the base's own check. A failed post shows the dataset's lastError behind a fixed prefix
// rather than the base's classified post error.
bool TFStdAdo::SaveCard() {
    // The rows are posted here first so that a failure can say which one failed; the standard save
    // then finds them written and does the rest (cached changes, further details, leaving the card).
    if (isVisible() && config().loaded) {
        const QString missing =
            StdFormRules::requiredColumnMessage(tDBG(), config().requiredColumns, binder().labels());
        if (!missing.isEmpty()) {
            ShowError(missing);
            return false;
        }
    }
    if (!tDBG().post()) {
        ShowError("Kayıt yapılamadı : " + tDBG().lastError());
        return false;
    }
    if (TDDSet* lines = FtRec(); lines && !lines->post()) {
        ShowError("Detay kaydı yapılamadı : " + lines->lastError());
        return false;
    }
    return Save();
}

// AP is set to 0 for the save: with AP 1, Save would store the chosen key and close the screen.
// With 0 and no Browser flag, Save returns to the list page and Add then appends the next row. The
// scope guard puts AP back even when SaveCard or Add throws.
bool TFStdAdo::SaveAndNew() {
    // A screen opened for one row ends with its save; here the user asked for the next row instead.
    const int mode = std::exchange(AP, 0);
    const auto restore = qScopeGuard([this, mode] { AP = mode; });
    return SaveCard() && Add();
}

// The same AP swap keeps Save from closing a screen opened on one row; PrintRecord then reads the
// list dataset's current row, which is still the row just saved.
bool TFStdAdo::SaveAndPrint() {
    // The card stays open after the save, so the print shows the row just written.
    const int mode = std::exchange(AP, 0);
    const auto restore = qScopeGuard([this, mode] { AP = mode; });
    return SaveCard() && PrintRecord();
}

// The submenu becomes one item of the screen menu bar; applyRights numbers the bar's non-separator
// items from 1 when it enables them, so this entry takes its right by position. The constructor's
// applyRights ran before this menu existed, so its rights apply from the next applyRights, such as
// the one in showEvent.
void TFStdAdo::buildPrintMenu() {
    QMenu* menu = screenMenu()->addMenu(QStringLiteral("Çıktı"));
    menu->addAction(QStringLiteral("Kayıt Yazdır"), this, showingFailure([this] { PrintRecord(); }));
    menu->addAction(QStringLiteral("&Listele"), this, showingFailure([this] { ListPrint(); }));
    menu->addAction(QStringLiteral("Liste Çıktısı Dizaynını Göster"), this,
                    showingFailure([this] { ShowListLayout(); }));
}

// Uses the grid of the page on view; a width missing from columnWidths reads as 0, and only
// LongLong and Double columns are flagged as numeric.
QList<ListLayoutColumn> TFStdAdo::listColumns() const {
    const TDBGrid* grid = currentPage() == TSD ? DBD() : DBG();
    const ExportTable shown = GridExportTable::build(*grid, {});
    const QVector<int> widths = GridExportTable::columnWidths(*grid);
    QList<ListLayoutColumn> columns;
    for (int c = 0; c < shown.columnCount(); ++c) {
        const ExportColumn& column = shown.columns[c];
        columns.append({column.field, column.caption, widths.value(c),
                        column.type == QMetaType::LongLong || column.type == QMetaType::Double});
    }
    return columns;
}

// On the detail page the detail dataset is printed alone with the detail flag; elsewhere the
// list's current row is printed with FtRec() as its lines.
bool TFStdAdo::PrintRecord() {
    if (!commandEnabled(StdCommandRules::Command::Print))
        return false;
    StdTextPrint print(m_dm, formName(), captionLine());
    if (currentPage() == TSD)
        return print.printRecord(tDetay(), nullptr, true);
    return print.printRecord(tDBG(), FtRec(), false);
}

// A cancelled choice of output in TFLCTuru returns false before any text is built.
bool TFStdAdo::ListPrint() {
    if (!commandEnabled(StdCommandRules::Command::Print) || !TFLCTuru::choose(m_dm, this))
        return false;
    const bool detail = currentPage() == TSD;
    return StdTextPrint(m_dm, formName(), captionLine())
        .printList(detail ? tDetay() : tDBG(), listColumns(), detail);
}

// Both the system password and an open text output window are required; without either nothing is
// shown and false comes back.
bool TFStdAdo::ShowListLayout() {
    if (!AskSystemPassword())
        return false;
    TextOutputWindows* windows = TextOutputWindows::current();
    if (!windows)
        return false;
    const bool detail = currentPage() == TSD;
    windows->editLayout(StdTextPrint(m_dm, formName(), captionLine())
                            .listLayout(detail ? tDetay() : tDBG(), listColumns(), detail));
    return true;
}

// Deletes without asking for confirmation; a refused delete shows the dataset's error and returns
// false.
bool TFStdAdo::DeleteLine() {
    TDDSet* lines = FtRec();
    if (!lines || !lines->isOpen() || lines->isEmpty())
        return false;
    if (lines->deleteRecord())
        return true;
    ShowError(lines->lastError());
    return false;
}

// An Insert state logs as Add, any other as Edit; old values are read by field name in field order
// so they line up with fieldsOf.
void TFStdAdo::tGridBeforePost(TDDSet& dataset) {
    m_pendingOperation = dataset.state() == TDDSet::State::Insert ? StdAdoChangeLog::Operation::Add
                                                                  : StdAdoChangeLog::Operation::Edit;
    m_before.clear();
    for (int c = 0; c < dataset.fieldCount(); ++c)
        m_before.append(dataset.oldValue(dataset.fieldInfo(c).name));
}

// Runs after the post, so currentValues reads the values as written.
void TFStdAdo::tGridAfterPost(TDDSet& dataset) {
    writeLog(m_pendingOperation, dataset, currentValues(dataset));
}

// The row's values are taken before deletion because the row is gone when the after-hook runs.
void TFStdAdo::tGridBeforeDelete(TDDSet& dataset) {
    m_before = currentValues(dataset);
}

void TFStdAdo::tGridAfterDelete(TDDSet& dataset) {
    writeLog(StdAdoChangeLog::Operation::Delete, dataset, m_before);
}

// m_before is always passed as the prior values: the old values captured before a post, or the
// deleted row's values, which for a delete are also the values argument.
void TFStdAdo::writeLog(StdAdoChangeLog::Operation operation, const TDDSet& dataset,
                        const QVector<QVariant>& values) {
    StdAdoChangeLog(m_dm, dataset.connection())
        .record(operation, dataset.TableNameFind(), fieldsOf(dataset), values, m_before);
}

} // namespace mirava
