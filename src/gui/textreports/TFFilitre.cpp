/*
 * Builds and drives the query screen of a query report. The first tab holds seven condition rows,
 * extra SQL text, order and group fields, lines per page and an output kind. The second tab holds
 * the editable definition. Every field list comes from the QueryReport in m_report, and fillFields
 * refills the combos from it after the report is built, reloaded or saved, then pins a branch-held
 * row. Running collects the editors into a QueryReportChoice and hands it to m_report, keeping the
 * resulting condition SQL for EkSQL. The second tab and saving pass through a guard that, once
 * passed, stays open for the life of the screen.
 */
#include "textreports/TFFilitre.h"

#include "datamodule/Messages.h"
#include "datamodule/ParamStore.h"
#include "datamodule/SealedParam.h"
#include "datamodule/TFSDM.h"
#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"
#include "reports/ReportChooserFiles.h"
#include "reports/ReportDataset.h"
#include "reports/ReportFolders.h"
#include "reports/ReportRunner.h"
#include "reports/SupportFileUpdate.h"
#include "screens/ShowingFailure.h"
#include "textreports/QueryChartWindow.h"
#include "textreports/QueryValueBox.h"
#include "textreports/ServiceCounterCode.h"
#include "textreports/TextPrintSettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {

struct KindButton {
    int kind;
    const char* caption;
};
// Ids 0 to 7 become the button-group ids, which go into QueryReportChoice::kind and are matched
// against proposedKind. The captions are UTF-8 and are read with fromUtf8.
const KindButton kKindButtons[] = {{0, "&1 Ekran I"},      {1, "&2 Ekran II"},    {2, "&3 Excele Gönder"},
                                   {3, "&4 Dosyaya Ekle"}, {4, "&5 Grafik Çiz"},  {5, "&6 XML Oluştur"},
                                   {6, "&7 Fast Report"},  {7, "&8 Fast Report3"}};

// Gives the day.month.four-digit-year text that step returns to a date box.
QString DateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TFFilitre::TFFilitre(TFSDM& dm, const QString& reportName, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_reportName(reportName),
      m_report(std::make_unique<QueryReport>(dm, reportName)) {
    setObjectName(QStringLiteral("TFFilitre"));
    setWindowTitle(QStringLiteral("Sorgu - ") + reportName);
    resize(860, 560);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    auto* queryPage = new QWidget(m_pages);
    auto* definitionPage = new QWidget(m_pages);
    m_pages->addTab(queryPage, QStringLiteral("Sorgu"));
    m_pages->addTab(definitionPage, QStringLiteral("Rapor Tasarımı"));
    layout->addWidget(m_pages);
    // Both pages are built before fillFields, because it refills the row, order and group combos
    // and the definition editor that these calls create.
    buildQueryPage(queryPage);
    buildDefinitionPage(definitionPage);
    fillFields();
    // Moving to the definition tab asks the guard. On refusal the tab switches straight back,
    // which re-emits currentChanged with index 0 and so does nothing more.
    connect(m_pages, &QTabWidget::currentChanged, this, showingFailure([this] {
                if (m_pages->currentIndex() == 1 && !passDefinitionGuard())
                    m_pages->setCurrentIndex(0);
            }));
}

void TFFilitre::openFromMenu(TFSDM& dm, const QString& reportName, const QString& version, QWidget* parent) {
    // QueryReport::open decides whether the screen is shown at all; on false nothing is built.
    if (!QueryReport::open(dm, reportName, version))
        return;
    TFFilitre screen(dm, reportName, parent);
    // Runs modally; the screen lives on the stack only for this call.
    screen.exec();
}

void TFFilitre::buildQueryPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(m_report->definition().baseName(), page);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    layout->addWidget(title);

    auto* conditions = new QGroupBox(QStringLiteral("Koşullar"), page);
    auto* grid = new QGridLayout(conditions);
    grid->addWidget(new QLabel(QStringLiteral("Alan"), conditions), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("İlk Değer"), conditions), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Son Değer"), conditions), 0, 4);
    // Row r gets objects named with r+1; for example, row 0 holds cbAlan1, edIlk1 and edSon1. Only
    // rows after the first get a Ve/Veya combo, in column 0.
    for (int r = 0; r < kConditionRows; ++r) {
        ConditionEditors row{};
        if (r > 0) {
            row.conjunction = new QComboBox(conditions);
            row.conjunction->addItems({QStringLiteral("Ve"), QStringLiteral("Veya")});
            grid->addWidget(row.conjunction, r + 1, 0);
        }
        row.field = new QComboBox(conditions);
        row.field->setObjectName(QStringLiteral("cbAlan%1").arg(r + 1));
        row.field->setMinimumWidth(160);
        row.first = new QueryValueBox(conditions);
        row.first->setObjectName(QStringLiteral("edIlk%1").arg(r + 1));
        row.last = new QueryValueBox(conditions);
        row.last->setObjectName(QStringLiteral("edSon%1").arg(r + 1));
        auto* copy = new QPushButton(QStringLiteral(">"), conditions);
        copy->setFixedWidth(28);
        copy->setToolTip(QStringLiteral("İlk değeri son değere kopyala"));
        row.note = new QLabel(conditions);
        row.note->setMinimumWidth(120);
        grid->addWidget(row.field, r + 1, 1);
        grid->addWidget(row.first, r + 1, 2);
        grid->addWidget(copy, r + 1, 3);
        grid->addWidget(row.last, r + 1, 4);
        grid->addWidget(row.note, r + 1, 5);
        QueryValueBox* first = row.first;
        QueryValueBox* last = row.last;
        // The > button copies the first value into the last, so both ends of the row hold the same
        // text.
        connect(copy, &QPushButton::clicked, this, [first, last] { last->setText(first->text()); });
        for (QueryValueBox* box : {row.first, row.last}) {
            // Both boxes of a row step through step(r, ...) and refresh the row's note on every
            // edit. r is captured by value, so each lambda keeps its own row.
            box->setStepper([this, r](const QString& text, bool next) { return step(r, text, next); });
            connect(box, &QLineEdit::textChanged, this, [this, r] { noteFor(r); });
        }
        connect(row.field, &QComboBox::currentTextChanged, this, [this, r] { noteFor(r); });
        m_rows.append(row);
    }
    layout->addWidget(conditions);

    auto* more = new QGridLayout;
    more->addWidget(new QLabel(QStringLiteral("Ek Koşullar"), page), 0, 0);
    m_extra = new QLineEdit(page);
    m_extra->setObjectName(QStringLiteral("edEkKosullar"));
    m_extra->setPlaceholderText(QStringLiteral("Örnek : AND KODU LIKE 'AHMET*' AND YASI>21"));
    more->addWidget(m_extra, 0, 1, 1, 3);
    auto* orderLabel = new QLabel(QStringLiteral("Göre &Sırala"), page);
    more->addWidget(orderLabel, 1, 0);
    m_order = new QComboBox(page);
    m_order->setObjectName(QStringLiteral("cbSirala"));
    orderLabel->setBuddy(m_order);
    more->addWidget(m_order, 1, 1);
    more->addWidget(new QLabel(QStringLiteral("Göre Grupla"), page), 1, 2);
    m_group = new QComboBox(page);
    m_group->setObjectName(QStringLiteral("cbGrupla"));
    more->addWidget(m_group, 1, 3);
    more->addWidget(new QLabel(QStringLiteral("Sayfadaki Satır Sayısı"), page), 2, 0);
    m_linesPerPage = new QSpinBox(page);
    // QSpinBox clamps the stored setting into 10 to 200. A non-numeric windowsLines converts to 0
    // and shows as 10, and a stored 500 shows as 200.
    m_linesPerPage->setRange(10, 200);
    m_linesPerPage->setValue(TextPrintSettings::read(m_dm).windowsLines.toInt());
    more->addWidget(m_linesPerPage, 2, 1);
    layout->addLayout(more);

    auto* kinds = new QGroupBox(QStringLiteral("Çıktı Türü"), page);
    auto* kindRow = new QHBoxLayout(kinds);
    m_kinds = new QButtonGroup(this);
    for (const KindButton& k : kKindButtons) {
        auto* radio = new QRadioButton(QString::fromUtf8(k.caption), kinds);
        m_kinds->addButton(radio, k.kind);
        kindRow->addWidget(radio);
    }
    // A proposed kind without a button, such as 9, makes button(9) null and falls back to id 0,
    // "&1 Ekran I". One kind is therefore always checked.
    const int proposed = m_report->proposedKind();
    if (QAbstractButton* button = m_kinds->button(proposed))
        button->setChecked(true);
    else
        m_kinds->button(0)->setChecked(true);
    layout->addWidget(kinds);

    auto* buttons = new QHBoxLayout;
    // Each button made here wraps its slot in showingFailure, as the tab guard and Kayde&t do, so
    // the throws in Güncelle and Upload go to that wrapper.
    const auto button = [this, buttons](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, showingFailure(slot));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* run = button(QStringLiteral("&Raporla"), [this] { runReport(); });
    run->setDefault(true);
    m_design = button(QStringLiteral("&Dizayn"), [this] { design(); });
    m_design->setVisible(m_report->designable());
    // Güncelle and Upload are created only for users whose authority level reaches
    // ReportChooserFiles::kManagerLevel.
    if (m_dm.ctx().authorityLevel >= ReportChooserFiles::kManagerLevel) {
        button(QStringLiteral("Güncelle"), [this] {
            const auto result = SupportFileUpdate(m_dm).fetch(QStringLiteral("RPR"), m_reportName);
            // A failed fetch throws before m_report is replaced, so the old definition and the
            // current choices stay.
            if (result.outcome == SupportFileUpdate::Outcome::Failed)
                throw MiravaError(result.message);
            // After a successful fetch the report is rebuilt from its file and the combos are
            // refilled, keeping the row field choices that still exist.
            m_report = std::make_unique<QueryReport>(m_dm, m_reportName);
            fillFields();
            ShowMsg(QStringLiteral("Rapor güncellendi."));
        });
        button(QStringLiteral("&Upload"), [this] {
            QString code;
            // Cancelling the code prompt sends nothing.
            if (!m_dm.messages().promptText(windowTitle(), QStringLiteral("Yükleme Kodu"), true, code))
                return;
            const auto result = SupportFileUpdate(m_dm).send(QStringLiteral("RPR"), m_reportName, code);
            if (result.outcome == SupportFileUpdate::Outcome::Failed)
                throw MiravaError(result.message);
            ShowMsg(QStringLiteral("Rapor gönderildi."));
        });
    }
    buttons->addStretch(1);
    button(QStringLiteral("&Kapat"), [this] { reject(); });
    layout->addLayout(buttons);
    // Any toggle of an output kind re-reads designable() to show or hide Dizayn.
    connect(m_kinds, &QButtonGroup::idToggled, this,
            [this] { m_design->setVisible(m_report->designable()); });
}

void TFFilitre::buildDefinitionPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    m_definitionText = new QPlainTextEdit(page);
    m_definitionText->setObjectName(QStringLiteral("mmTasarim"));
    m_definitionText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_definitionText->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_definitionText);
    auto* save = new QPushButton(QStringLiteral("Kayde&t"), page);
    connect(save, &QPushButton::clicked, this, showingFailure([this] { saveDefinition(); }));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    layout->addLayout(row);
}

void TFFilitre::fillFields() {
    // The leading empty entry is the "no field" choice, and it is also where a combo lands after a
    // refill.
    QStringList names{QString()};
    for (const QueryField& field : m_report->fields())
        names.append(field.name);
    for (const ConditionEditors& row : m_rows) {
        const QString kept = row.field->currentText();
        row.field->clear();
        row.field->addItems(names);
        // On a non-editable combo, setCurrentText only selects an existing item. A kept field that
        // is no longer in the definition therefore leaves index 0, the empty entry. Order and
        // group keep nothing and come back empty.
        row.field->setCurrentText(kept);
    }
    m_order->clear();
    m_order->addItems(names);
    m_group->clear();
    m_group->addItems(names);
    showDefinition();
    // Runs last so that the branch row overrides whatever the refill restored.
    holdBranch();
}

void TFFilitre::showDefinition() {
    m_definitionText->setPlainText(m_report->definition().lines().join(u'\n'));
}

// Pins the report's branch row into the first row, in order, whose field is either empty or the
// branch field (compared case-insensitively). It fills both values there and disables that row's
// three editors. If every row is on another field, nothing is pinned.
void TFFilitre::holdBranch() {
    const std::optional<QueryConditionRow> held = m_report->branchRow();
    if (!held)
        return;
    for (ConditionEditors& row : m_rows) {
        const bool onBranch = row.field->currentText().compare(held->field, Qt::CaseInsensitive) == 0;
        if (!onBranch && !row.field->currentText().isEmpty())
            continue;
        // Adds the branch field when the definition's list lacks it, so setCurrentText can select
        // it.
        if (row.field->findText(held->field) < 0)
            row.field->addItem(held->field);
        row.field->setCurrentText(held->field);
        row.first->setText(held->first);
        row.last->setText(held->last);
        for (QWidget* editor : {static_cast<QWidget*>(row.field), static_cast<QWidget*>(row.first),
                                static_cast<QWidget*>(row.last)})
            editor->setEnabled(false);
        return;
    }
}

void TFFilitre::noteFor(int r) {
    const ConditionEditors& row = m_rows[r];
    const QueryField field = QueryFields::find(m_report->fields(), row.field->currentText());
    // For non-date fields the note is cleared only once both boxes are empty, so a label set by
    // step stays while values remain.
    if (field.kind != QueryField::Kind::Date) {
        if (row.first->text().isEmpty() && row.last->text().isEmpty())
            row.note->clear();
        return;
    }
    // Uses the first value when present, else the last. The note shows the Turkish day name for a
    // readable date and is cleared for an unreadable one.
    const QString text = row.first->text().isEmpty() ? row.last->text() : row.first->text();
    const QDate date = QueryConditions::readDate(text);
    row.note->setText(date.isValid() ? QLocale(QLocale::Turkish).dayName(date.dayOfWeek()) : QString());
}

// Returns the text a box should take when stepped, or nullopt to leave it as it is. A date moves
// one day forward or back, but an empty date box takes today's date without moving. Other fields
// ask m_report for the neighbouring value and put its label in the row's note.
std::optional<QString> TFFilitre::step(int r, const QString& text, bool next) {
    const ConditionEditors& row = m_rows[r];
    const QString name = row.field->currentText();
    if (name.isEmpty())
        return std::nullopt;
    const QueryField field = QueryFields::find(m_report->fields(), name);
    if (field.kind == QueryField::Kind::Date) {
        const QDate date = text.trimmed().isEmpty() ? QDate::currentDate() : QueryConditions::readDate(text);
        if (!date.isValid())
            return std::nullopt;
        return DateText(text.trimmed().isEmpty() ? date : date.addDays(next ? 1 : -1));
    }
    const std::optional<QueryStep> found = m_report->step(name, text, next);
    if (!found)
        return std::nullopt;
    row.note->setText(found->label);
    return found->value;
}

QueryReportChoice TFFilitre::choice() const {
    QueryReportChoice choice;
    for (const ConditionEditors& row : m_rows) {
        // Reads all seven rows in order, empty ones included. The or-flag is true only for Veya,
        // and it is false on the first row, which has no combo.
        choice.rows.append({row.field->currentText(), row.first->text(), row.last->text(),
                            row.conjunction && row.conjunction->currentIndex() == 1});
    }
    choice.extra = m_extra->text();
    choice.orderField = m_order->currentText();
    choice.groupField = m_group->currentText();
    // Always an id from 0 to 7, since the exclusive group had one button checked when it was
    // built.
    choice.kind = m_kinds->checkedId();
    choice.title = m_report->definition().baseName();
    choice.linesPerPage = m_linesPerPage->value();
    return choice;
}

void TFFilitre::runReport() {
    const QueryReportResult result = m_report->run(choice());
    // EkSQL holds the condition of the latest run only, replaced on every run.
    m_ekSql = result.condition.sql;
    // A chart window opens only when the run asks for a chart and also returns rows.
    if (result.chart && result.rows)
        QueryChartWindow::show(this, m_report->definition().baseName(), result.rows);
}

void TFFilitre::design() {
    ReportData data;
    // Opens the definition's template for design with an empty ReportData.
    ReportRunner(m_dm).design(ReportFolders(m_dm).templatePath(m_report->definition().templateName()), data);
}

bool TFFilitre::passDefinitionGuard() {
    // Once passed, m_definitionOpen skips every later check on this screen. When Raporlama Sistemi
    // Sifreli reads as anything but 1, the guard passes without a prompt.
    if (m_definitionOpen)
        return true;
    if (m_dm.params().ReadParam(QStringLiteral("Yetkilendirme"), QStringLiteral("Raporlama Sistemi Sifreli"),
                                QStringLiteral("0")) != QLatin1String("1")) {
        m_definitionOpen = true;
        return true;
    }
    // A fresh six-digit challenge goes into the prompt title. The typed counter code is checked
    // against it with the sealed service key.
    const quint32 challenge = QRandomGenerator::global()->bounded(100000u, 999999u);
    QString typed;
    if (!m_dm.messages().promptText(QStringLiteral("Guvenlik Kodu: %1").arg(challenge),
                                    QStringLiteral("Lütfen Karşı Kodu Giriniz"), false, typed))
        return false;
    const QString key =
        SealedParam::read(m_dm, QStringLiteral("Yetkilendirme"), QStringLiteral("Raporlama Servis Anahtarı"))
            .value_or(QString());
    if (!ServiceCounterCode::matches(key, challenge, typed)) {
        ShowMsg(QStringLiteral("Yetkili Değilsiniz. Bu Modulu Kullanamazsınız..."));
        return false;
    }
    m_definitionOpen = true;
    return true;
}

void TFFilitre::saveDefinition() {
    // Asks the guard again, because this public method can be reached without switching tabs.
    // After confirmation the editor text is saved line by line and the combos are refilled from
    // the saved definition.
    if (!passDefinitionGuard())
        return;
    if (!Confirm(QStringLiteral("Rapor Tasarımında Değişiklikleri kaydetmek İstiyor musunuz")))
        return;
    m_report->save(m_definitionText->toPlainText().split(u'\n'));
    fillFields();
    ShowMsg(QStringLiteral("Yaptığınız Değişiklikler Kaydedildi."));
}

} // namespace mirava
