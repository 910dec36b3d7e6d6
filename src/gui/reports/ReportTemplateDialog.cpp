/*
 * Edits a template's paper, variables and script on three tabs, and writes them back only when
 * applyTo is called. The constructor fills every widget from the given template, matches the paper
 * size against the known sizes to pick the paper entry, and opens the tab named by page.
 * paperChosen keeps the width and height boxes in step with the chosen entry, and applyTo reads
 * the widgets back into a template, replacing its variable list.
 */
#include "reports/ReportTemplateDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace mirava {

namespace {

// A named paper size in millimetres, width before height, stored upright; the orientation box
// holds the landscape flag separately.
struct PaperSize {
    const char* name;
    QSizeF size;
};

// The last entry is the paper the user sizes.
const std::array<PaperSize, 4> kPaperSizes{{
    {"A4", {210, 297}},
    {"A5", {148, 210}},
    {"Letter", {215.9, 279.4}},
    {"Özel", {}},
}};

} // namespace

ReportTemplateDialog::ReportTemplateDialog(const ReportTemplate& report, Page page, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("reportTemplateDialog"));
    setWindowTitle(QStringLiteral("Rapor Ayarları"));
    m_tabs = new QTabWidget;

    auto* paper = new QWidget;
    auto* form = new QFormLayout(paper);
    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("paperSize"));
    for (const PaperSize& size : kPaperSizes)
        m_paper->addItem(QString::fromUtf8(size.name));
    m_orientation = new QComboBox;
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_orientation->addItems({QStringLiteral("Dikey"), QStringLiteral("Yatay")});
    m_orientation->setCurrentIndex(report.paper.landscape ? 1 : 0);
    // The size and margin boxes must exist before paperChosen is called below, since it writes to
    // the width and height boxes.
    m_width = millimetres(QStringLiteral("paperWidth"), report.paper.size.width());
    m_height = millimetres(QStringLiteral("paperHeight"), report.paper.size.height());
    m_left = millimetres(QStringLiteral("marginLeft"), report.paper.marginLeft);
    m_top = millimetres(QStringLiteral("marginTop"), report.paper.marginTop);
    m_right = millimetres(QStringLiteral("marginRight"), report.paper.marginRight);
    m_bottom = millimetres(QStringLiteral("marginBottom"), report.paper.marginBottom);
    // Starts at the last, user-sized entry and moves to a named size only when both width and
    // height match it. For example, 210 by 297 picks A4, while 100 by 150 keeps the user-sized
    // entry with its own numbers. The loop stops short of the last entry, whose size is empty.
    int known = static_cast<int>(kPaperSizes.size()) - 1;
    for (int i = 0; i + 1 < static_cast<int>(kPaperSizes.size()); ++i)
        if (qFuzzyCompare(kPaperSizes[i].size.width(), report.paper.size.width()) &&
            qFuzzyCompare(kPaperSizes[i].size.height(), report.paper.size.height()))
            known = i;
    // The index is set before the signal is connected, so paperChosen runs exactly once here,
    // called directly.
    m_paper->setCurrentIndex(known);
    paperChosen(known);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &ReportTemplateDialog::paperChosen);
    form->addRow(QStringLiteral("Kağıt"), m_paper);
    form->addRow(QStringLiteral("Yön"), m_orientation);
    form->addRow(QStringLiteral("Genişlik (mm)"), m_width);
    form->addRow(QStringLiteral("Yükseklik (mm)"), m_height);
    form->addRow(QStringLiteral("Sol Kenar (mm)"), m_left);
    form->addRow(QStringLiteral("Üst Kenar (mm)"), m_top);
    form->addRow(QStringLiteral("Sağ Kenar (mm)"), m_right);
    form->addRow(QStringLiteral("Alt Kenar (mm)"), m_bottom);
    m_tabs->addTab(paper, QStringLiteral("Sayfa"));

    auto* variables = new QWidget;
    auto* variablesLayout = new QVBoxLayout(variables);
    m_variables = new QTableWidget(static_cast<int>(report.variables.size()), 2);
    m_variables->setObjectName(QStringLiteral("variables"));
    m_variables->setHorizontalHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Değer")});
    m_variables->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < report.variables.size(); ++row) {
        m_variables->setItem(row, 0, new QTableWidgetItem(report.variables[row].name));
        m_variables->setItem(row, 1, new QTableWidgetItem(report.variables[row].value));
    }
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Ekle"));
    add->setObjectName(QStringLiteral("addVariable"));
    auto* remove = new QPushButton(QStringLiteral("Sil"));
    remove->setObjectName(QStringLiteral("removeVariable"));
    // The new row starts with no items; applyTo drops it unless a name is typed in.
    connect(add, &QPushButton::clicked, this, [this] {
        m_variables->insertRow(m_variables->rowCount());
        m_variables->setCurrentCell(m_variables->rowCount() - 1, 0);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // With no current row this does nothing.
        if (m_variables->currentRow() >= 0)
            m_variables->removeRow(m_variables->currentRow());
    });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    variablesLayout->addWidget(m_variables);
    variablesLayout->addLayout(buttons);
    m_tabs->addTab(variables, QStringLiteral("Değişkenler"));

    m_script = new QPlainTextEdit(report.script);
    m_script->setObjectName(QStringLiteral("script"));
    m_script->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_script->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tabs->addTab(m_script, QStringLiteral("Script"));
    // Relies on Page listing Paper, Variables and Script in the same order as the tabs were added,
    // so Script maps to tab 2.
    m_tabs->setCurrentIndex(static_cast<int>(page));

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(box);
    resize(520, 420);
}

// A millimetre box from 0 to 2000 with one decimal; QDoubleSpinBox clamps and rounds the starting
// value, so a stored 3000 shows, and is written back, as 2000.
QDoubleSpinBox* ReportTemplateDialog::millimetres(const QString& name, double value) {
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(name);
    spin->setRange(0, 2000);
    spin->setDecimals(1);
    spin->setValue(value);
    return spin;
}

// Only the last, user-sized entry leaves width and height editable; a named size disables them and
// overwrites them with its own numbers, so Letter shows 215.9 by 279.4.
void ReportTemplateDialog::paperChosen(int index) {
    const bool custom = index == static_cast<int>(kPaperSizes.size()) - 1;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    if (!custom) {
        m_width->setValue(kPaperSizes[index].size.width());
        m_height->setValue(kPaperSizes[index].size.height());
    }
}

// Changes only the paper, variables and script; every other part of the template is left as it
// was.
void ReportTemplateDialog::applyTo(ReportTemplate& report) const {
    report.paper.size = QSizeF(m_width->value(), m_height->value());
    report.paper.landscape = m_orientation->currentIndex() == 1;
    report.paper.marginLeft = m_left->value();
    report.paper.marginTop = m_top->value();
    report.paper.marginRight = m_right->value();
    report.paper.marginBottom = m_bottom->value();
    // The variable list is rebuilt from the table in row order. A name is trimmed and a row whose
    // name is empty or missing is skipped, so " total " is stored as "total", while the value is
    // kept exactly as typed.
    report.variables.clear();
    for (int row = 0; row < m_variables->rowCount(); ++row) {
        const QString name =
            m_variables->item(row, 0) ? m_variables->item(row, 0)->text().trimmed() : QString();
        if (!name.isEmpty())
            report.variables.append(
                {name, m_variables->item(row, 1) ? m_variables->item(row, 1)->text() : QString()});
    }
    report.script = m_script->toPlainText();
}

} // namespace mirava
