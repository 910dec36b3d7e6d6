/*
 * Builds the dialog that edits this workstation's text report settings and the program's standard
 * output kind. The constructor reads the stored TextPrintSettings with the settings-screen
 * defaults. It gives each setting an editable combo box of sample values and checks the radio
 * button whose id is the current output kind. save() gathers the typed texts and stores them
 * through the data module. Only when storing succeeds does it set the output kind, make the open
 * report windows apply the new settings, and close the dialog as accepted.
 */
#include "textreports/TFPrnSetup.h"

#include "datamodule/TFSDM.h"
#include "textreports/TFCikti.h"
#include "textreports/TextOutputKind.h"
#include "textreports/TextPrintSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace mirava {

namespace {

// Editable, so any value can be typed, not only the listed ones. setCurrentText after addItems
// shows the stored value even when it is not one of the samples.
QComboBox* valueBox(QWidget* parent, const QStringList& values, const QString& current) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(values);
    box->setCurrentText(current);
    return box;
}

// Turns the numbers into list texts, e.g. {7, 8} becomes "7", "8".
QStringList numbers(std::initializer_list<int> values) {
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts;
}

// Puts labelled rows into a captioned group; the field widgets end up inside the box through its
// form layout.
QGroupBox* group(QWidget* parent, const QString& caption,
                 std::initializer_list<std::pair<QString, QWidget*>> rows) {
    auto* box = new QGroupBox(caption, parent);
    auto* form = new QFormLayout(box);
    for (const auto& [label, field] : rows)
        form->addRow(label, field);
    return box;
}

} // namespace

TFPrnSetup::TFPrnSetup(TFSDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_kind(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("TFPrnSetup"));
    setWindowTitle(QStringLiteral("Ekran ve Yazici Ayarlari"));
    const TextPrintSettings s = TextPrintSettings::read(dm, TextPrintSettings::Defaults::SettingsScreen);
    const QStringList fonts{QStringLiteral("Courier New"), QStringLiteral("Courier"),
                            QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono")};
    // One list of sizes serves both the screen font and the Windows printer font.
    const QStringList fontSizes = numbers({7, 8, 9, 10, 11, 12, 14, 16});
    m_screenFontName = valueBox(this, fonts, s.screenFontName);
    m_screenFontSize = valueBox(this, fontSizes, s.screenFontSize);
    m_windowsLines = valueBox(this, numbers({45, 50, 55, 60, 65, 70, 75, 80, 85}), s.windowsLines);
    m_windowsFontName = valueBox(this, fonts, s.windowsFontName);
    m_windowsFontSize = valueBox(this, fontSizes, s.windowsFontSize);
    m_dosLines = valueBox(this, numbers({45, 47, 50, 52, 55, 57, 60}), s.dosLines);
    m_dosCondensedCode = valueBox(this, {QStringLiteral("027015")}, s.dosCondensedCode);
    m_dosBoldCode = valueBox(this, {QStringLiteral("027014")}, s.dosBoldCode);

    auto* kinds = new QGroupBox(QStringLiteral("Standart Çikti Türü"), this);
    auto* kindItems = new QVBoxLayout(kinds);
    const QStringList kindCaptions{QStringLiteral("Ekran I"), QStringLiteral("Ekran II"),
                                   QStringLiteral("Excel"), QStringLiteral("Dosya")};
    // Button ids are the list positions 0 to 3, so checkedId() is the output kind number handed to
    // TextOutputKind::set; the caption order must follow that numbering.
    for (int kind = 0; kind < kindCaptions.size(); ++kind) {
        auto* item = new QRadioButton(kindCaptions[kind], kinds);
        m_kind->addButton(item, kind);
        kindItems->addWidget(item);
    }
    // button() gives null for a kind number with no button here, and then no kind is checked.
    if (QAbstractButton* current = m_kind->button(TextOutputKind::current(dm.params())))
        current->setChecked(true);

    const QString fontName = QStringLiteral("Font Adı");
    const QString fontSize = QStringLiteral("Font Büyüklüğü");
    const QString lines = QStringLiteral("Sayfadaki Satır Sayısı");
    // Screen and Windows groups sit in column 0, the DOS group and the output kinds in column 1,
    // and the buttons span both columns in row 2.
    auto* layout = new QGridLayout(this);
    layout->addWidget(group(this, QStringLiteral("Ekran Ayarlari"),
                            {{fontName, m_screenFontName}, {fontSize, m_screenFontSize}}),
                      0, 0);
    layout->addWidget(
        group(this, QStringLiteral("Windows Yazici Çiktisi"),
              {{lines, m_windowsLines}, {fontName, m_windowsFontName}, {fontSize, m_windowsFontSize}}),
        1, 0);
    layout->addWidget(group(this, QStringLiteral("Dos Yazici Çiktisi"),
                            {{lines, m_dosLines},
                             {QStringLiteral("Dar Yazı Komutu"), m_dosCondensedCode},
                             {QStringLiteral("Koyu Yazı Komutu"), m_dosBoldCode}}),
                      0, 1);
    layout->addWidget(kinds, 1, 1);
    auto* save = new QPushButton(QStringLiteral("&Kaydet"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    // Default button, so Enter in a field saves.
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &TFPrnSetup::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
}

void TFPrnSetup::save() {
    TextPrintSettings s;
    s.screenFontName = m_screenFontName->currentText();
    s.screenFontSize = m_screenFontSize->currentText();
    s.windowsLines = m_windowsLines->currentText();
    s.windowsFontName = m_windowsFontName->currentText();
    s.windowsFontSize = m_windowsFontSize->currentText();
    s.dosLines = m_dosLines->currentText();
    s.dosCondensedCode = m_dosCondensedCode->currentText();
    s.dosBoldCode = m_dosBoldCode->currentText();
    // A failed save keeps the dialog open with everything as typed, and leaves the output kind and
    // the open windows unchanged.
    if (!s.save(m_dm))
        return;
    // checkedId() is -1 when no kind button is checked; the output kind then stays as it was.
    if (m_kind->checkedId() >= 0)
        TextOutputKind::set(m_kind->checkedId());
    // Only top-level windows are searched, so a TFCikti placed inside another window does not get
    // applySettings here.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* screen = qobject_cast<TFCikti*>(window))
            screen->applySettings();
    }
    accept();
}

} // namespace mirava
