/*
 * Edits the member's medical history in a UYESAGLIK row set of its own, tied to the member row by
 * MemberSubRows::attach and shown through a private FieldBinder that refreshes whenever that set
 * moves or changes state. showMember first leaves the previous member. It then opens the rows
 * filtered to the new UYEID and, when there are none and inserts are permitted, appends a blank
 * one. settle saves unless the current row is a just-appended one with nothing typed into it, and
 * leave settles before closing the set.
 */
#include "members/MemberHealthPage.h"

#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/MemberSubRows.h"
#include "screens/FieldBinder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {
struct TextField {
    const char* field;
    const char* label;
    // Maximum length of the line edit, in characters.
    int width;
};
const TextField kTexts[] = {
    {"KRONIKHASTALIK", "Kronik Hastalık", 50},
    {"DUZKULILAC", "Düzenli Kullandığı İlaç", 50},
    {"ILACALERJI", "İlaç Alerjisi", 50},
    {"KANTRANSF", "Kan Transfüzyonu", 50},
    {"HASTYATIS", "Hastanede Yatış", 100},
    {"OPERASYONLAR", "Operasyonlar", 100},
    {"GRIPASI", "Grip Aşısı", 30},
    {"PNOMOKOKASI", "Pnömokok Aşısı", 30},
    {"YAKINHAST", "Ailede Hastalıklar", 150},
    {"STRES", "Stres", 100},
    {"DESTEK", "Destek", 100},
    {"CEVRERISKF", "Çevresel Risk Faktörleri", 100},
    {"ALKOLKUL", "Alkol Miktarı", 30},
    {"SIGARAKUL", "Sigara Miktarı", 30},
    {"ACIKLAMA", "Açıklama", 100},
};
const std::pair<const char*, const char*> kMarks[] = {
    {"DM", "Diyabet"},
    {"HT", "Hipertansiyon"},
    {"MI", "Kalp Krizi"},
    {"INME", "İnme"},
    {"PEPTIKULSER", "Peptik Ülser"},
    {"CA", "Kanser"},
    {"TBC", "Tüberküloz"},
    {"ASTIM", "Astım"},
    {"KOAH", "KOAH"},
    {"TIROID", "Tiroid"},
    {"BOBREKHAST", "Böbrek Hastalığı"},
    {"CINSYBHAST", "Cinsel Yolla Bulaşan Hastalık"},
    {"ALKOL", "Alkol"},
    {"SIGARA", "Sigara"},
};
} // namespace

MemberHealthPage::MemberHealthPage(TFSDM& dm, TDDSet& member, QWidget* parent)
    : MemberSubPage(parent), m_history(std::make_unique<TDDSet>(dm.DB())) {
    m_history->eTableName = QStringLiteral("UYESAGLIK");
    MemberSubRows::attach(*m_history, member);
    m_binder = new FieldBinder(*m_history, this);

    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGroupBox("Özgeçmiş", this);
    auto* form = new QGridLayout(texts);
    int row = 0;
    for (const TextField& t : kTexts) {
        auto* edit = new QLineEdit(texts);
        edit->setObjectName(QStringLiteral("ed") + t.field);
        edit->setMaxLength(t.width);
        const QString label = QString::fromUtf8(t.label);
        // Two fields per grid row: entry n goes to row n/2, its label to column (n%2)*2 and its
        // editor beside it; e.g. entry 3, Kan Transfüzyonu, lands in row 1, columns 2 and 3.
        form->addWidget(new QLabel(label, texts), row / 2, (row % 2) * 2);
        form->addWidget(edit, row / 2, (row % 2) * 2 + 1);
        m_binder->bind(edit, t.field, label);
        ++row;
    }
    auto* measures = new QWidget(texts);
    auto* measureRow = new QFormLayout(measures);
    for (const auto& [field, label] : {std::pair{"BOY", "Boy"}, {"KILO", "Kilo"}}) {
        auto* spin = new QDoubleSpinBox(measures);
        spin->setObjectName(QStringLiteral("ed") + field);
        spin->setRange(0, 500);
        spin->setDecimals(1);
        measureRow->addRow(label, spin);
        m_binder->bind(spin, field, label);
    }
    auto* recorded = new QDateEdit(measures);
    recorded->setObjectName("edKTARIHI");
    recorded->setCalendarPopup(true);
    measureRow->addRow("Kayıt Tarihi", recorded);
    m_binder->bind(recorded, "KTARIHI", "Kayıt Tarihi");
    // The 15 text entries fill rows 0 to 7, so the measures go on row 8 across all four columns.
    form->addWidget(measures, row / 2 + 1, 0, 1, 4);
    layout->addWidget(texts);

    auto* marks = new QGroupBox("Hastalıklar ve Alışkanlıklar", this);
    auto* grid = new QGridLayout(marks);
    int mark = 0;
    for (const auto& [field, label] : kMarks) {
        auto* box = new QCheckBox(QString::fromUtf8(label), marks);
        box->setObjectName(QStringLiteral("cb") + field);
        // Four boxes per row; e.g. CA, index 5, lands in row 1, column 1.
        grid->addWidget(box, mark / 4, mark % 4);
        m_binder->bind(box, field, QString::fromUtf8(label));
        ++mark;
    }
    layout->addWidget(marks);
    auto* save = new QPushButton("&Medikal Özgeçmişi Kaydet", this);
    save->setObjectName("btnMedikalKaydet");
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    layout->addWidget(save, 0, Qt::AlignRight);
    layout->addStretch();
    // The binder follows the set only through these two signals; writes made otherwise need an
    // explicit refresh.
    connect(m_history.get(), &TDDSet::currentChanged, m_binder, &FieldBinder::refresh);
    connect(m_history.get(), &TDDSet::stateChanged, m_binder, &FieldBinder::refresh);
}

MemberHealthPage::~MemberHealthPage() = default;

void MemberHealthPage::setPermitted(int kinds) {
    m_history->setPermittedUpdateKinds(kinds);
}

void MemberHealthPage::showMember(TDDSet& member) {
    leave();
    // A member row without a number gives UYEID 0 in the filter.
    m_history->eFilter = "UYEID = " + QString::number(member.value("UYEID").toInt());
    if (!m_history->open()) {
        ShowError(m_history->lastError());
        return;
    }
    try {
        // The blank row is appended only when inserts are permitted, so the form is editable
        // straight away.
        if (m_history->isEmpty() && m_history->allows(TDDSet::ukInsert))
            m_history->append();
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
    m_binder->refresh();
}

bool MemberHealthPage::save() {
    return MemberSubRows::save(*m_history);
}

bool MemberHealthPage::settle() {
    // The row made on entering stays unwritten while nothing was typed into it.
    return (m_history->state() == TDDSet::State::Insert && !filledIn()) || save();
}

bool MemberHealthPage::filledIn() const {
    for (int c = 0; c < m_history->fieldCount(); ++c) {
        const QString name = m_history->fieldInfo(c).name;
        if (name == QLatin1String("SAGLIKID") || name == QLatin1String("UYEID"))
            continue;
        const QVariant value = m_history->value(name);
        // A field counts as filled when it is non-null, non-empty and not "0", so a height stored
        // as 0 reads as empty.
        if (!value.isNull() && value.toString() != QLatin1String("0") && !value.toString().isEmpty())
            return true;
    }
    return false;
}

void MemberHealthPage::leave() {
    // The set is closed whatever settle returns.
    settle();
    m_history->close();
}

} // namespace mirava
