/*
 * A side panel that edits the properties of the report design that is being worked on. A stack
 * holds three pages: a hint when nothing is chosen, a form for the chosen objects and a form for
 * the current band. Each form row is made by a helper that stores a loader, which copies the value
 * from the first chosen object or the current band into its widget with signals blocked. The
 * helper also wires the widget's change to an edit run through the document's change call. refresh
 * runs on each selection or document change, picks the page and runs its loaders; the loaders read
 * through currentObject or currentBand without a null check, so they may run only on the page that
 * refresh has chosen.
 */
#include "reports/ReportPropertyPanel.h"

#include "datamodule/Messages.h"
#include "reports/ReportDesignCanvas.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirava {

namespace {

// The order must match the order in which the constructor adds the three pages to the stack: hint
// 0, object form 1, band form 2.
enum PanelPage { kNothingPage, kObjectPage, kBandPage };

// The content follows the panel's width and scrolls only up and down, so long forms stay usable in
// a narrow dock.
QWidget* scrolled(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

// Splits a comma list into trimmed, non-blank names: "id, ,name," gives "id" and "name".
QStringList splitFields(const QString& text) {
    QStringList fields;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            fields << part.trimmed();
    return fields;
}

// Shows a colour as its name on its own background; an invalid colour reads "Yok" with the default
// look.
void showColour(QPushButton* button, const QColor& colour) {
    button->setText(colour.isValid() ? colour.name() : QStringLiteral("Yok"));
    // Dark colours get white text and light ones black: #202020 has lightness 32, so its text is
    // white.
    button->setStyleSheet(colour.isValid()
                              ? QStringLiteral("background-color: %1; color: %2")
                                    .arg(colour.name(), colour.lightness() < 128 ? QStringLiteral("white")
                                                                                 : QStringLiteral("black"))
                              : QString());
}

} // namespace

ReportPropertyPanel::ReportPropertyPanel(ReportDesignDocument& document, const ReportData& data,
                                         QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("propertyPanel"));
    // The pages are added in the order PanelPage expects.
    m_pages = new QStackedWidget;
    auto* nothing = new QLabel(QStringLiteral("Bir nesne ya da bant seçin."));
    nothing->setAlignment(Qt::AlignCenter);
    nothing->setWordWrap(true);
    m_pages->addWidget(nothing);
    auto* objectPage = new QWidget;
    auto* objectForm = new QFormLayout(objectPage);
    buildObjectPage(objectForm);
    m_pages->addWidget(scrolled(objectPage));
    auto* bandPage = new QWidget;
    auto* bandForm = new QFormLayout(bandPage);
    buildBandPage(bandForm, data);
    m_pages->addWidget(scrolled(bandPage));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pages);
    // Both signals rebuild the form, so values stay right after undo-like changes made elsewhere
    // as well as after a new selection.
    connect(&m_document, &ReportDesignDocument::selectionChanged, this, &ReportPropertyPanel::refresh);
    connect(&m_document, &ReportDesignDocument::changed, this, &ReportPropertyPanel::refresh);
    refresh();
}

const ReportObject* ReportPropertyPanel::currentObject() const {
    // With several objects chosen, the form shows the values of the first one, while edits go to
    // all of them.
    if (m_document.selection().isEmpty())
        return nullptr;
    const ReportObjectRef ref = m_document.selection().first();
    const ReportTemplate& report = m_document.report();
    // A reference whose band is out of range, or whose object index is past the band's end, gives
    // null and so no object form.
    if (ref.band < 0 || ref.band >= report.bands.size() ||
        ref.object >= report.bands[ref.band].objects.size())
        return nullptr;
    return &report.bands[ref.band].objects[ref.object];
}

const ReportBand* ReportPropertyPanel::currentBand() const {
    const int band = m_document.currentBand();
    // Null when the document's current band is out of range, including when none is set.
    return band >= 0 && band < m_document.report().bands.size() ? &m_document.report().bands[band] : nullptr;
}

void ReportPropertyPanel::refresh() {
    // An object selection takes the object form even when a band is current too.
    if (currentObject()) {
        m_pages->setCurrentIndex(kObjectPage);
        for (const auto& load : m_objectLoaders)
            load();
    } else if (currentBand()) {
        m_pages->setCurrentIndex(kBandPage);
        for (const auto& load : m_bandLoaders)
            load();
    } else {
        m_pages->setCurrentIndex(kNothingPage);
    }
}

// Applies one edit to every chosen object inside the document's state, under the caption
// "Özellik".
void ReportPropertyPanel::changeObjects(const std::function<void(ReportObject&)>& edit) {
    m_document.change(QStringLiteral("Özellik"), [&edit](ReportDesignDocument::State& state) {
        // Each reference is checked again against the state's report, and those that no longer fit
        // are skipped.
        for (const ReportObjectRef& ref : state.selection)
            if (ref.band >= 0 && ref.band < state.report.bands.size() &&
                ref.object < state.report.bands[ref.band].objects.size())
                edit(state.report.bands[ref.band].objects[ref.object]);
    });
}

void ReportPropertyPanel::changeBand(const std::function<void(ReportBand&)>& edit) {
    // The band edit runs only when the state's current band exists.
    m_document.change(QStringLiteral("Bant Özelliği"), [&edit](ReportDesignDocument::State& state) {
        if (state.band >= 0 && state.band < state.report.bands.size())
            edit(state.report.bands[state.band]);
    });
}

void ReportPropertyPanel::text(QFormLayout* form, const QString& label, const QString& name,
                               Getter<QString> get, Setter<QString> set) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    form->addRow(label, edit);
    m_objectLoaders.push_back([this, edit, get] {
        // Blocked signals keep loading from looking like a user edit that writes the same value
        // back.
        const QSignalBlocker blocker(edit);
        edit->setText(get(*currentObject()));
        edit->setModified(false);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, set] {
        // editingFinished also fires when focus simply leaves; with no typing since the last load
        // or save nothing is stored.
        if (!edit->isModified())
            return;
        // The flag is cleared first, so a second editingFinished for the same typing, from Enter
        // and then focus loss, stores nothing more.
        edit->setModified(false);
        const QString value = edit->text();
        // Object texts are stored as typed, spaces included, unlike band texts, which are trimmed.
        changeObjects([&](ReportObject& object) { set(object, value); });
    });
}

// Adds a check box whose label is on the box itself, so the form's label column stays empty.
void ReportPropertyPanel::flag(QFormLayout* form, const QString& label, const QString& name, Getter<bool> get,
                               Setter<bool> set) {
    auto* box = new QCheckBox(label);
    box->setObjectName(name);
    form->addRow(QString(), box);
    m_objectLoaders.push_back([this, box, get] {
        const QSignalBlocker blocker(box);
        box->setChecked(get(*currentObject()));
    });
    // toggled comes only from the user here, because the loader blocks it; one click sets the flag
    // on all chosen objects.
    connect(box, &QCheckBox::toggled, this,
            [this, set](bool on) { changeObjects([&](ReportObject& object) { set(object, on); }); });
}

void ReportPropertyPanel::number(QFormLayout* form, const QString& label, const QString& name, double maximum,
                                 Getter<double> get, Setter<double> set) {
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(name);
    // Values run from 0 to the maximum given, with two decimals, so no property edited this way
    // can become negative.
    spin->setRange(0, maximum);
    spin->setDecimals(2);
    // Without keyboard tracking, one typed number makes one change when editing ends, not one per
    // key.
    spin->setKeyboardTracking(false);
    form->addRow(label, spin);
    m_objectLoaders.push_back([this, spin, get] {
        const QSignalBlocker blocker(spin);
        spin->setValue(get(*currentObject()));
    });
    connect(spin, &QDoubleSpinBox::valueChanged, this,
            [this, set](double value) { changeObjects([&](ReportObject& object) { set(object, value); }); });
}

// Adds a combo box whose row index stands for an enum value, so the item list must follow the
// enum's order.
void ReportPropertyPanel::choice(QFormLayout* form, const QString& label, const QString& name,
                                 const QStringList& items, Getter<int> get, Setter<int> set) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    form->addRow(label, box);
    m_objectLoaders.push_back([this, box, get] {
        const QSignalBlocker blocker(box);
        // The enum value is used straight as the row index.
        box->setCurrentIndex(get(*currentObject()));
    });
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, set](int index) { changeObjects([&](ReportObject& object) { set(object, index); }); });
}

void ReportPropertyPanel::colour(QFormLayout* form, const QString& label, const QString& name,
                                 bool mayBeEmpty, Getter<QColor> get, Setter<QColor> set) {
    // The button and, when allowed, a clear button share one form row.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton;
    button->setObjectName(name);
    layout->addWidget(button, 1);
    // Only colours that may be empty get a clear button, which stores an invalid QColor for "no
    // colour".
    if (mayBeEmpty) {
        auto* clear = new QToolButton;
        clear->setText(QStringLiteral("Temizle"));
        layout->addWidget(clear);
        connect(clear, &QToolButton::clicked, this,
                [this, set] { changeObjects([&](ReportObject& object) { set(object, QColor()); }); });
    }
    form->addRow(label, row);
    // Showing the colour on a button sends no change signal, so this loader needs no signal
    // blocker.
    m_objectLoaders.push_back([this, button, get] { showColour(button, get(*currentObject())); });
    connect(button, &QPushButton::clicked, this, [this, get, set, label] {
        // The dialog starts from the first chosen object's colour; a cancelled dialog gives an
        // invalid colour, and nothing is stored.
        const QColor chosen = QColorDialog::getColor(get(*currentObject()), this, label);
        if (chosen.isValid())
            changeObjects([&](ReportObject& object) { set(object, chosen); });
    });
}

// Builds the object form. Each row reads and writes one field through small lambdas, so adding a
// property is one helper call with a getter and a setter.
void ReportPropertyPanel::buildObjectPage(QFormLayout* form) {
    auto* nameEdit = new QLineEdit;
    nameEdit->setObjectName(QStringLiteral("objectName"));
    form->addRow(QStringLiteral("Ad"), nameEdit);
    m_objectLoaders.push_back([this, nameEdit] {
        const QSignalBlocker blocker(nameEdit);
        nameEdit->setText(currentObject()->name);
        // A name belongs to a single object, so the field can be used only while exactly one
        // object is chosen.
        nameEdit->setEnabled(m_document.selection().size() == 1);
        nameEdit->setModified(false);
    });
    connect(nameEdit, &QLineEdit::editingFinished, this, [this, nameEdit] {
        // The selection is checked again, because it may have grown since the field got focus.
        if (!nameEdit->isModified() || m_document.selection().size() != 1)
            return;
        nameEdit->setModified(false);
        const QString name = nameEdit->text().trimmed();
        // The new name is looked up in a copy of the whole report.
        ReportTemplate probe = m_document.report();
        const ReportObject* same = probe.findObject(name);
        // An empty name, or one held by another object, is refused; giving back the object's own
        // name passes, as in trimming " Toplam" to "Toplam".
        if (name.isEmpty() || (same && same->name != currentObject()->name)) {
            ShowError(QStringLiteral("Bu ad kullanılamaz: %1").arg(name));
            // Reloading puts the stored name back into the field after the error.
            refresh();
            return;
        }
        changeObjects([&](ReportObject& object) { object.name = name; });
    });

    text(
        form, QStringLiteral("Metin"), QStringLiteral("objectText"),
        [](const ReportObject& o) { return o.text; }, [](ReportObject& o, const QString& v) { o.text = v; });
    // Six captions for format kinds, in enum order: choosing "Tarih", row 2, stores kind value 2.
    choice(
        form, QStringLiteral("Biçim"), QStringLiteral("formatKind"),
        {QStringLiteral("Genel"), QStringLiteral("Sayı"), QStringLiteral("Tarih"),
         QStringLiteral("Tarih Saat"), QStringLiteral("Saat"), QStringLiteral("Metin")},
        [](const ReportObject& o) { return static_cast<int>(o.format.kind); },
        [](ReportObject& o, const int& v) { o.format.kind = static_cast<ReportFormat::Kind>(v); });
    text(
        form, QStringLiteral("Biçim Kalıbı"), QStringLiteral("formatPattern"),
        [](const ReportObject& o) { return o.format.pattern; },
        [](ReportObject& o, const QString& v) { o.format.pattern = v; });

    auto* family = new QFontComboBox;
    family->setObjectName(QStringLiteral("fontFamily"));
    family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    family->setMinimumContentsLength(12);
    form->addRow(QStringLiteral("Yazı Tipi"), family);
    m_objectLoaders.push_back([this, family] {
        const QSignalBlocker blocker(family);
        // Only the family is shown; size and style have their own rows.
        family->setCurrentFont(QFont(currentObject()->font.family));
    });
    connect(family, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // The family changes on all chosen objects at once.
        changeObjects([&](ReportObject& object) { object.font.family = font.family(); });
    });
    number(
        form, QStringLiteral("Punto"), QStringLiteral("fontSize"), 200,
        [](const ReportObject& o) { return o.font.size; },
        [](ReportObject& o, const double& v) { o.font.size = std::max(1.0, v); });
    flag(
        form, QStringLiteral("Kalın"), QStringLiteral("fontBold"),
        [](const ReportObject& o) { return o.font.bold; },
        [](ReportObject& o, const bool& v) { o.font.bold = v; });
    flag(
        form, QStringLiteral("İtalik"), QStringLiteral("fontItalic"),
        [](const ReportObject& o) { return o.font.italic; },
        [](ReportObject& o, const bool& v) { o.font.italic = v; });
    flag(
        form, QStringLiteral("Altı Çizili"), QStringLiteral("fontUnderline"),
        [](const ReportObject& o) { return o.font.underline; },
        [](ReportObject& o, const bool& v) { o.font.underline = v; });
    choice(
        form, QStringLiteral("Yatay Hizalama"), QStringLiteral("hAlign"),
        {QStringLiteral("Sol"), QStringLiteral("Orta"), QStringLiteral("Sağ"), QStringLiteral("İki Yana")},
        [](const ReportObject& o) { return static_cast<int>(o.hAlign); },
        [](ReportObject& o, const int& v) { o.hAlign = static_cast<ReportObject::HAlign>(v); });
    choice(
        form, QStringLiteral("Dikey Hizalama"), QStringLiteral("vAlign"),
        {QStringLiteral("Üst"), QStringLiteral("Orta"), QStringLiteral("Alt")},
        [](const ReportObject& o) { return static_cast<int>(o.vAlign); },
        [](ReportObject& o, const int& v) { o.vAlign = static_cast<ReportObject::VAlign>(v); });
    flag(
        form, QStringLiteral("Satır Kaydır"), QStringLiteral("wordWrap"),
        [](const ReportObject& o) { return o.wordWrap; },
        [](ReportObject& o, const bool& v) { o.wordWrap = v; });
    flag(
        form, QStringLiteral("Uzayabilir"), QStringLiteral("objectStretch"),
        [](const ReportObject& o) { return o.stretch; },
        [](ReportObject& o, const bool& v) { o.stretch = v; });

    // Each side is one flag bit in frame.sides, and each gets its own check box.
    const std::pair<int, QString> sides[] = {{ReportFrame::Left, QStringLiteral("Çerçeve Sol")},
                                             {ReportFrame::Top, QStringLiteral("Çerçeve Üst")},
                                             {ReportFrame::Right, QStringLiteral("Çerçeve Sağ")},
                                             {ReportFrame::Bottom, QStringLiteral("Çerçeve Alt")}};
    for (const auto& [side, caption] : sides)
        flag(
            form, caption, QStringLiteral("frame%1").arg(side),
            [side](const ReportObject& o) { return (o.frame.sides & side) != 0; },
            [side](ReportObject& o, const bool& v) {
                // Setting ORs the side's bit in, clearing ANDs it out, and other sides keep their
                // bits.
                o.frame.sides = v ? o.frame.sides | side : o.frame.sides & ~side;
            });
    number(
        form, QStringLiteral("Çerçeve Kalınlığı"), QStringLiteral("frameWidth"), 20,
        [](const ReportObject& o) { return o.frame.width; },
        [](ReportObject& o, const double& v) { o.frame.width = v; });
    colour(
        form, QStringLiteral("Dolgu Rengi"), QStringLiteral("fillColour"), true,
        [](const ReportObject& o) { return o.fill; }, [](ReportObject& o, const QColor& v) { o.fill = v; });
    colour(
        form, QStringLiteral("Yazı Rengi"), QStringLiteral("textColour"), false,
        [](const ReportObject& o) { return o.textColour; },
        [](ReportObject& o, const QColor& v) { o.textColour = v; });
    number(
        form, QStringLiteral("Çizgi Kalınlığı"), QStringLiteral("lineWidth"), 20,
        [](const ReportObject& o) { return o.lineWidth; },
        [](ReportObject& o, const double& v) { o.lineWidth = v; });
    text(
        form, QStringLiteral("Resim Dosyası"), QStringLiteral("pictureFile"),
        [](const ReportObject& o) { return o.pictureFile; },
        [](ReportObject& o, const QString& v) { o.pictureFile = v; });
    text(
        form, QStringLiteral("Resim İfadesi"), QStringLiteral("pictureExpression"),
        [](const ReportObject& o) { return o.pictureExpression; },
        [](ReportObject& o, const QString& v) { o.pictureExpression = v; });

    number(
        form, QStringLiteral("Sol (mm)"), QStringLiteral("left"), 1000,
        [](const ReportObject& o) { return o.geometry.x(); },
        [](ReportObject& o, const double& v) { o.geometry.moveLeft(v); });
    number(
        form, QStringLiteral("Üst (mm)"), QStringLiteral("top"), 1000,
        [](const ReportObject& o) { return o.geometry.y(); },
        [](ReportObject& o, const double& v) { o.geometry.moveTop(v); });
    number(
        form, QStringLiteral("Genişlik (mm)"), QStringLiteral("width"), 1000,
        [](const ReportObject& o) { return o.geometry.width(); },
        [](ReportObject& o, const double& v) { o.geometry.setWidth(v); });
    number(
        form, QStringLiteral("Yükseklik (mm)"), QStringLiteral("height"), 1000,
        [](const ReportObject& o) { return o.geometry.height(); },
        [](ReportObject& o, const double& v) { o.geometry.setHeight(v); });
}

// Like text(), but for the current band; the value is trimmed before it is stored.
void ReportPropertyPanel::bandText(QFormLayout* form, const QString& label, const QString& name,
                                   BandGetter<QString> get, BandSetter<QString> set) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    form->addRow(label, edit);
    m_bandLoaders.push_back([this, edit, get] {
        const QSignalBlocker blocker(edit);
        edit->setText(get(*currentBand()));
        edit->setModified(false);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, set] {
        if (!edit->isModified())
            return;
        edit->setModified(false);
        const QString value = edit->text().trimmed();
        // The band edit goes through changeBand, so it reaches only the state's current band.
        changeBand([&](ReportBand& band) { set(band, value); });
    });
}

// Like flag(), but for the current band.
void ReportPropertyPanel::bandFlag(QFormLayout* form, const QString& label, const QString& name,
                                   BandGetter<bool> get, BandSetter<bool> set) {
    auto* box = new QCheckBox(label);
    box->setObjectName(name);
    form->addRow(QString(), box);
    m_bandLoaders.push_back([this, box, get] {
        const QSignalBlocker blocker(box);
        box->setChecked(get(*currentBand()));
    });
    connect(box, &QCheckBox::toggled, this,
            [this, set](bool on) { changeBand([&](ReportBand& band) { set(band, on); }); });
}

void ReportPropertyPanel::buildBandPage(QFormLayout* form, const ReportData& data) {
    auto* kind = new QComboBox;
    kind->setObjectName(QStringLiteral("bandKind"));
    // One caption for each band kind from value 0 to Child, so Child must stay the last kind and a
    // row equals its kind's value.
    for (int k = 0; k <= static_cast<int>(ReportBand::Kind::Child); ++k)
        kind->addItem(ReportDesignCanvas::kindCaption(static_cast<ReportBand::Kind>(k)));
    form->addRow(QStringLiteral("Tür"), kind);
    m_bandLoaders.push_back([this, kind] {
        const QSignalBlocker blocker(kind);
        kind->setCurrentIndex(static_cast<int>(currentBand()->kind));
    });
    connect(kind, &QComboBox::currentIndexChanged, this, [this](int index) {
        changeBand([index](ReportBand& band) { band.kind = static_cast<ReportBand::Kind>(index); });
    });
    bandText(
        form, QStringLiteral("Ad"), QStringLiteral("bandName"), [](const ReportBand& b) { return b.name; },
        [](ReportBand& b, const QString& v) {
            // An empty name leaves the band's old name in place.
            if (!v.isEmpty())
                b.name = v;
        });

    auto* height = new QDoubleSpinBox;
    height->setObjectName(QStringLiteral("bandHeight"));
    // The lower bound of the height is the design editor's minimum band height.
    height->setRange(ReportDesignEdit::kMinimumBandHeight, 1000);
    height->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Yükseklik (mm)"), height);
    m_bandLoaders.push_back([this, height] {
        const QSignalBlocker blocker(height);
        height->setValue(currentBand()->height);
    });
    // Height goes through setBandHeight in the document's change rather than a plain field write,
    // with the caption "Bant Yüksekliği".
    connect(height, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        m_document.change(QStringLiteral("Bant Yüksekliği"), [value](ReportDesignDocument::State& state) {
            ReportDesignEdit::setBandHeight(state.report, state.band, value, 0);
        });
    });

    auto* dataset = new QComboBox;
    dataset->setObjectName(QStringLiteral("bandDataset"));
    dataset->setEditable(true);
    // The first entry is empty so that a band can have no dataset.
    dataset->addItem(QString());
    dataset->addItems(data.names());
    form->addRow(QStringLiteral("Veri"), dataset);
    m_bandLoaders.push_back([this, dataset] {
        const QSignalBlocker blocker(dataset);
        dataset->setCurrentText(currentBand()->dataset);
        // The dataset can be chosen only for data bands; for other kinds the combo shows it greyed
        // out.
        dataset->setEnabled(currentBand()->isData());
    });
    // Choosing from the list and typing by hand both store the trimmed text shown in the box.
    const auto datasetChosen = [this, dataset] {
        const QString value = dataset->currentText().trimmed();
        changeBand([&value](ReportBand& band) { band.dataset = value; });
    };
    connect(dataset, &QComboBox::activated, this, datasetChosen);
    connect(dataset->lineEdit(), &QLineEdit::editingFinished, this, datasetChosen);

    bandText(
        form, QStringLiteral("Ana Bant"), QStringLiteral("masterBand"),
        [](const ReportBand& b) { return b.masterBand; },
        [](ReportBand& b, const QString& v) { b.masterBand = v; });
    bandText(
        form, QStringLiteral("Ana Alanlar"), QStringLiteral("masterFields"),
        [](const ReportBand& b) { return b.masterFields.join(QStringLiteral(", ")); },
        [](ReportBand& b, const QString& v) { b.masterFields = splitFields(v); });
    bandText(
        form, QStringLiteral("Detay Alanlar"), QStringLiteral("detailFields"),
        [](const ReportBand& b) { return b.detailFields.join(QStringLiteral(", ")); },
        [](ReportBand& b, const QString& v) { b.detailFields = splitFields(v); });
    bandText(
        form, QStringLiteral("Grup Koşulu"), QStringLiteral("groupCondition"),
        [](const ReportBand& b) { return b.condition; },
        [](ReportBand& b, const QString& v) { b.condition = v; });
    bandText(
        form, QStringLiteral("Gruplanan Bant"), QStringLiteral("groupDataBand"),
        [](const ReportBand& b) { return b.dataBand; },
        [](ReportBand& b, const QString& v) { b.dataBand = v; });
    bandText(
        form, QStringLiteral("Grup Başlığı"), QStringLiteral("footerGroup"),
        [](const ReportBand& b) { return b.group; }, [](ReportBand& b, const QString& v) { b.group = v; });
    bandText(
        form, QStringLiteral("Alt Bant"), QStringLiteral("childBand"),
        [](const ReportBand& b) { return b.child; }, [](ReportBand& b, const QString& v) { b.child = v; });
    bandFlag(
        form, QStringLiteral("Uzayabilir"), QStringLiteral("bandStretch"),
        [](const ReportBand& b) { return b.stretch; }, [](ReportBand& b, const bool& v) { b.stretch = v; });
    bandFlag(
        form, QStringLiteral("Bir Arada Tut"), QStringLiteral("keepTogether"),
        [](const ReportBand& b) { return b.keepTogether; },
        [](ReportBand& b, const bool& v) { b.keepTogether = v; });
    bandFlag(
        form, QStringLiteral("Yeni Sayfada Başla"), QStringLiteral("startNewPage"),
        [](const ReportBand& b) { return b.startNewPage; },
        [](ReportBand& b, const bool& v) { b.startNewPage = v; });
    bandFlag(
        form, QStringLiteral("İlk Sayfada Bas"), QStringLiteral("printOnFirstPage"),
        [](const ReportBand& b) { return b.printOnFirstPage; },
        [](ReportBand& b, const bool& v) { b.printOnFirstPage = v; });
    bandFlag(
        form, QStringLiteral("Detay Boşsa da Bas"), QStringLiteral("printIfDetailEmpty"),
        [](const ReportBand& b) { return b.printIfDetailEmpty; },
        [](ReportBand& b, const bool& v) { b.printIfDetailEmpty = v; });
    bandFlag(
        form, QStringLiteral("Görünür"), QStringLiteral("bandVisible"),
        [](const ReportBand& b) { return b.visible; }, [](ReportBand& b, const bool& v) { b.visible = v; });
}

} // namespace mirava
