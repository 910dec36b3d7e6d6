/*
 * Contract list screen built on TFStdDev. The list data set reads KRUYEUYELIK through a
 * ContractStore, and its grid colours each row by how near the contract's end is. A card of
 * grouped editors, bound through the form's binder, shows the current contract, and its freeze
 * periods are a detail data set linked by UYELIKID=UUYELIKID in the record lines grid. On each
 * change of current row, state or data, contractShown reloads the payment summary when needed, and
 * rowChanged recomputes the shown figures and which editors are locked. Edits to the current row
 * call rowChanged directly.
 */
#include "members/TFSpaUyeUyelik.h"

#include "currency/CurrencyList.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "foundation/RegionalFormats.h"
#include "members/MemberChooser.h"
#include "screens/CardEditors.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace mirava {

namespace {
// Pairs of field name and column heading for the contract grid.
const std::pair<const char*, const char*> kContractListColumns[] = {{"UUYELIKID", "No"},
                                                                    {"SOZLESMENO", "Sözleşme No"},
                                                                    {"SOZLESMETARIHI", "Sözleşme Tarihi"},
                                                                    {"UYEADI", "Üye"},
                                                                    {"UYELIKTIPI", "Üyelik Tipi"},
                                                                    {"BTARIH", "Başlangıç"},
                                                                    {"STARIH", "Bitiş"},
                                                                    {"FIILI_BTARIH", "Fiili Bitiş"},
                                                                    {"TUTAR", "Tutar"},
                                                                    {"DOVIZ", "Döviz"},
                                                                    {"TAKSIT", "Taksit"},
                                                                    {"DOUBLE_ADI", "Duble Üye"},
                                                                    {"FATURA_ADI", "Fatura Üyesi"},
                                                                    {"AKTIF", "Aktif"}};

const std::pair<const char*, const char*> kFreezeColumns[] = {{"ID", "ID"},
                                                              {"UYELIKID", "Üyelik"},
                                                              {"BASLAMA", "Başlangıç"},
                                                              {"BITIS", "Bitiş"},
                                                              {"GELMEDIGI", "Açıklama"},
                                                              {"TARIH", "Tarih"},
                                                              {"OLUSTURAN", "Oluşturan"}};

// The choices of a contract's coded fields: the key and what the desk reads.
const std::pair<const char*, const char*> kChoiceSql[] = {
    {"UTIPID", "SELECT UTIPID, UYELIKTIPI FROM UYELIKTIP WHERE UTIPID > 0 ORDER BY UYELIKTIPI"},
    {"UYEINDID", "SELECT ID, ACIKLAMA FROM KRUYEINDIRIM ORDER BY ACIKLAMA"},
    {"UYETAKSITID", "SELECT TAKSITID, ACIKLAMA FROM UYETAKSIT ORDER BY TAKSITSAYI, ACIKLAMA"}};

// Money is shown in the regional number format.
QString contractMoney(double value) {
    return RegionalFormats::formatValue(value);
}

// Line edits and spin boxes become read-only, which keeps their text selectable; any other editor
// is disabled. A null editor is ignored.
void lockContractEditor(QWidget* editor, bool locked) {
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setReadOnly(locked);
    else if (auto* e = qobject_cast<QAbstractSpinBox*>(editor))
        e->setReadOnly(locked);
    else if (editor)
        editor->setEnabled(!locked);
}
} // namespace

TFSpaUyeUyelik::TFSpaUyeUyelik(TFSDM& dm)
    : TFStdDev(dm, "FSpaUyeUyelik", "Sözleşme Listesi"), m_store(dm),
      m_freezes(std::make_unique<TDDSet>(dm.DB())) {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("KRUYEUYELIK");
    list.eColumns = ContractStore::contractColumns();
    list.eOrder = QStringLiteral("BTARIH");
    m_store.attach(list);
    DBG()->showColumns(kContractListColumns);
    DBG()->setDisplayFormat("TUTAR", QStringLiteral("###,##0.00"));
    // Names are filtered through the member look-up, as they are typed.
    for (const char* field : {"UYEADI", "DOUBLE_ADI", "FATURA_ADI"}) {
        // E.g. UYEADI looks up by UYEID, DOUBLE_ADI by DOUBLE_UYEID and FATURA_ADI by
        // FATURA_UYEID.
        const QString key = QString::fromLatin1(field) == QLatin1String("UYEADI")
                                ? QStringLiteral("UYEID")
                                : QString::fromLatin1(field).section('_', 0, 0) + QStringLiteral("_UYEID");
        DBG()->setLookup(field, {key, "QUYEADSOYAD", "UYEID", "UYEADSOYAD"});
    }
    DBG()->setLookup("UYELIKTIPI", {"UTIPID", "UYELIKTIP", "UTIPID", "UYELIKTIPI"});
    try {
        // When reading fails, the error is shown and m_warningDays keeps the value it already
        // held.
        m_warningDays = m_store.warningDays();
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
    // The value is copied into the row look, so it does not read the screen's member later.
    const int warningDays = m_warningDays;
    DBG()->setRowLook([warningDays](const TDDSet& contracts, int row, int role) -> QVariant {
        if (role != Qt::BackgroundRole)
            return {};
        // The actual end is preferred to the planned end; when both are null, endMark gets an
        // invalid date and time.
        QVariant end = contracts.value(row, contracts.fieldIndex("FIILI_BTARIH"));
        if (end.isNull())
            end = contracts.value(row, contracts.fieldIndex("STARIH"));
        const ContractRules::EndMark mark =
            ContractRules::endMark(end.isNull() ? QDateTime() : QueryResult::toDateTime(end),
                                   QDateTime::currentDateTime(), warningDays);
        // Rows with no mark get no background, leaving the grid's own colour.
        return mark == ContractRules::EndMark::None ? QVariant() : QVariant(QBrush(markColour(mark)));
    });
    buildCard();
    buildFreezeLines();
    connect(&list, &TDDSet::currentChanged, this, &TFSpaUyeUyelik::contractShown);
    connect(&list, &TDDSet::stateChanged, this, &TFSpaUyeUyelik::contractShown);
    connect(&list, &TDDSet::dataReset, this, &TFSpaUyeUyelik::contractShown);
    // Only a change to the current row refreshes the card's figures and locks.
    connect(&list, &TDDSet::rowChanged, this, [this](int row) {
        if (row == tDBG().recNo())
            rowChanged();
    });
    resize(1180, 820);
}

TFSpaUyeUyelik::~TFSpaUyeUyelik() = default;

void TFSpaUyeUyelik::registerScreen() {
    ScreenOpener::registerScreen("TFSpaUyeUyelik", [](TFSDM& dm) { return new TFSpaUyeUyelik(dm); });
}

// An invalid colour comes back for None, which the row look never asks for.
QColor TFSpaUyeUyelik::markColour(ContractRules::EndMark mark) {
    switch (mark) {
    case ContractRules::EndMark::Yellow:
        return QColor(0xFF, 0xF1, 0x9C);
    case ContractRules::EndMark::Red:
        return QColor(0xF8, 0xC4, 0xC0);
    case ContractRules::EndMark::Green:
        return QColor(0xCD, 0xEB, 0xC5);
    case ContractRules::EndMark::None:
        break;
    }
    return {};
}

FormDefaults TFSpaUyeUyelik::defaults() const {
    FormDefaults d = TFStdDev::defaults();
    d.requiredColumns = QStringLiteral(
        "UYEID,UTIPID,SOZLESMENO,SOZLESMETARIHI,BTARIH,STARIH,DOVIZ,FATURA_UYEID,TAKSIT,AKTIF,");
    return d;
}

QWidget* TFSpaUyeUyelik::editorFor(const QString& field, char kind, QWidget* parent) {
    QWidget* editor = nullptr;
    // Kinds: d date, b check box, f amount with 2 decimals, r rate with 4 decimals, i count from 0
    // to 100000, n instalments from 1 to 120, anything else a line edit.
    switch (kind) {
    case 'd':
        editor = CardEditors::date(parent);
        break;
    case 'b':
        editor = new QCheckBox(parent);
        break;
    case 'f':
    case 'r': {
        // A rate is any positive number: a currency worth less than the local one is rated below 1.
        const int decimals = kind == 'r' ? 4 : 2;
        // A rate's minimum is 10^-4 = 0.0001, while an amount may be 0.
        auto* spin = CardEditors::amount(parent, kind == 'r' ? std::pow(10.0, -decimals) : 0, decimals);
        spin->setGroupSeparatorShown(true);
        editor = spin;
        break;
    }
    case 'i':
    case 'n': {
        auto* spin = new QSpinBox(parent);
        spin->setRange(kind == 'n' ? 1 : 0, kind == 'n' ? 120 : 100000);
        editor = spin;
        break;
    }
    default:
        editor = new QLineEdit(parent);
    }
    // E.g. field SOZLESMENO gives the object name edSOZLESMENO.
    editor->setObjectName("ed" + field);
    return editor;
}

QWidget* TFSpaUyeUyelik::group(const QString& title, const Fields& fields) {
    auto* box = new QGroupBox(title, cardArea());
    auto* form = new QFormLayout(box);
    for (const auto& [field, label, kind] : fields) {
        const QString text = QString::fromUtf8(label);
        QWidget* editor = editorFor(field, kind, box);
        form->addRow(text, editor);
        binder().bind(editor, field, text);
    }
    return box;
}

QComboBox* TFSpaUyeUyelik::choice(QWidget* parent, const QString& field) {
    auto* box = new QComboBox(parent);
    box->setObjectName("ed" + field);
    // Choice boxes are kept by field so loadChoices can fill them and the card can bind them.
    m_choices.insert(field, box);
    return box;
}

void TFSpaUyeUyelik::addMember(QFormLayout* form, const QString& field, const QString& label) {
    auto* chooser = new MemberChooser(m_dm, tDBG(), binder(), field, label, form->parentWidget());
    m_members.append(chooser);
    form->addRow(label, chooser);
}

QLabel* TFSpaUyeUyelik::figure(QFormLayout* form, const QString& name, const QString& label) {
    auto* shown = new QLabel(form->parentWidget());
    shown->setObjectName("lbl" + name);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Figures are kept by name for rowChanged and shownFigure.
    m_figures.insert(name, shown);
    form->addRow(label, shown);
    return shown;
}

void TFSpaUyeUyelik::buildCard() {
    auto* layout = new QGridLayout(cardArea());
    layout->setContentsMargins(4, 4, 4, 4);

    QWidget* contract = group("Sözleşme", {{"SOZLESMENO", "Sözleşme No", 't'},
                                           {"SOZLESMETARIHI", "Sözleşme Tarihi", 'd'},
                                           {"BTARIH", "Başlangıç Tarihi", 'd'},
                                           {"STARIH", "Bitiş Tarihi", 'd'},
                                           {"FIILI_BTARIH", "Fiili Bitiş", 'd'},
                                           {"GIRISSAYISI", "Giriş Sınırı", 'i'},
                                           {"ODEME_GUNU", "Ödeme Günü", 'i'},
                                           {"SATISPERSONEL", "Satış Personeli", 't'},
                                           {"AKTIF", "Aktif", 'b'}});
    auto* contractForm = static_cast<QFormLayout*>(contract->layout());
    QComboBox* type = choice(contract, "UTIPID");
    // Row 2 places the type right after the contract date, and its facts label goes in row 3,
    // beneath it with no label.
    contractForm->insertRow(2, "Üyelik Tipi", type);
    auto* typeFacts = new QLabel(contract);
    typeFacts->setObjectName("lblTIPBILGI");
    typeFacts->setStyleSheet("color: #555;");
    m_figures.insert("TIPBILGI", typeFacts);
    contractForm->insertRow(3, QString(), typeFacts);

    auto* members = new QGroupBox("Üyeler", cardArea());
    auto* membersForm = new QFormLayout(members);
    addMember(membersForm, "UYEID", "Üye");
    m_double = new QCheckBox("Duble", members);
    m_double->setObjectName("cbDuble");
    // clicked comes only from the user, so setChecked in contractShown does not call setDouble.
    connect(m_double, &QCheckBox::clicked, this, [this](bool on) {
        try {
            setDouble(on);
        } catch (const MiravaError& e) {
            ShowError(e.text());
        }
    });
    membersForm->addRow(QString(), m_double);
    addMember(membersForm, "DOUBLE_UYEID", "Duble Üye");
    addMember(membersForm, "FATURA_UYEID", "Fatura Üyesi");
    addMember(membersForm, "REFERANS_UYEID", "Referans Üye");

    auto* price = new QGroupBox("Ücret", cardArea());
    auto* priceForm = new QFormLayout(price);
    QComboBox* currency = choice(price, "DOVIZ");
    priceForm->addRow("Döviz", currency);
    // A currency refused for want of a contract date sends the desk to the date.
    connect(currency, &QComboBox::activated, this, [this] {
        if (tDBG().isOpen() && !tDBG().isEmpty() && tDBG().value("SOZLESMETARIHI").isNull())
            binder().editorOf("SOZLESMETARIHI")->setFocus();
    });
    binder().bind(currency, "DOVIZ", "Döviz");
    const Fields priceFields{{"KUR", "Kur", 'r'},
                             {"IND", "İndirim %", 'f'},
                             {"TUTAR", "Tutar", 'f'},
                             {"TAKSIT", "Taksit Sayısı", 'n'}};
    for (const auto& [field, label, kind] : priceFields) {
        QWidget* editor = editorFor(field, kind, price);
        priceForm->addRow(QString::fromUtf8(label), editor);
        binder().bind(editor, field, QString::fromUtf8(label));
    }
    QComboBox* reason = choice(price, "UYEINDID");
    // Inserted at 2 the reason comes before the discount %, and the plan at 5 comes before the
    // instalment count.
    priceForm->insertRow(2, "İndirim Nedeni", reason);
    QComboBox* plan = choice(price, "UYETAKSITID");
    priceForm->insertRow(5, "Taksit Planı", plan);
    figure(priceForm, "TAKSIT_TUTAR", "Taksit Tutarı");
    figure(priceForm, "TL_TUTAR", "Yerel Tutar");
    figure(priceForm, "TL_TAKSIT_TUTAR", "Yerel Taksit Tutarı");

    auto* payments = new QGroupBox("Ödemeler", cardArea());
    auto* paymentsForm = new QFormLayout(payments);
    figure(paymentsForm, "ADET", "İşlem Sayısı");
    figure(paymentsForm, "TAHSILAT", "Tahsilat");
    figure(paymentsForm, "FATURA", "Faturalanan");
    figure(paymentsForm, "KALANTAHSILAT", "Kalan");
    figure(paymentsForm, "TAHSILAT_DVZ", "Tahsilat (Yerel)");
    figure(paymentsForm, "FATURA_DVZ", "Faturalanan (Yerel)");
    figure(paymentsForm, "KALANTAHSILAT_DVZ", "Kalan (Yerel)");

    QWidget* notes =
        group("Açıklama", {{"ACIKLAMA", "Açıklama", 't'}, {"GIRISCIKISACK", "Giriş/Çıkış Mesajı", 't'}});

    layout->addWidget(contract, 0, 0, 2, 1);
    layout->addWidget(members, 0, 1);
    layout->addWidget(notes, 1, 1);
    layout->addWidget(price, 0, 2);
    layout->addWidget(payments, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 4);
    layout->setColumnStretch(2, 3);

    // The boxes are filled before they are bound, so a bound value can find its item.
    loadChoices();
    for (const auto& [field, sql] : kChoiceSql)
        binder().bind(m_choices.value(QString::fromLatin1(field)), field,
                      field == QLatin1String("UTIPID")     ? QStringLiteral("Üyelik Tipi")
                      : field == QLatin1String("UYEINDID") ? QStringLiteral("İndirim Nedeni")
                                                           : QStringLiteral("Taksit Planı"));
}

void TFSpaUyeUyelik::buildFreezeLines() {
    m_freezes->setObjectName("tDondurma");
    m_freezes->eTableName = QStringLiteral("KRUYELIK_DONDURMA");
    m_freezes->eColumns = ContractStore::freezeColumns(m_dm.DB().dialect());
    // Freeze lines of the current contract only: their UYELIKID matches the list's UUYELIKID.
    m_freezes->eMasterDetayFilter = QStringLiteral("UYELIKID=UUYELIKID");
    m_freezes->eOrder = QStringLiteral("BASLAMA");
    m_freezes->setMasterDataSet(&tDBG());
    m_store.attachFreezes(*m_freezes, &tDBG());
    setRecordLines(m_freezes.get());
    RDBD()->setEditable(true);
    RDBD()->setFilterRowVisible(false);
    RDBD()->showColumns(kFreezeColumns);
    // The contract link and the record date cannot be edited in the grid.
    RDBD()->model()->setReadOnly("UYELIKID");
    RDBD()->model()->setReadOnly("TARIH");
    RDBD()->setAutoColumnWidth(true);
    RDBD()->setMaximumHeight(200);
}

void TFSpaUyeUyelik::loadChoices() {
    for (const auto& [field, sql] : kChoiceSql) {
        QComboBox* box = m_choices.value(QString::fromLatin1(field));
        const QSignalBlocker quiet(box);
        box->clear();
        // The leading empty item with null data stands for no choice. Keys are kept as text in the
        // item data, and a failed query leaves that box with just the empty item.
        box->addItem(QString(), QVariant());
        QueryResult rows;
        if (!m_dm.DB().run(QString::fromLatin1(sql), {}, &rows)) {
            ShowError(m_dm.DB().lastError());
            continue;
        }
        for (int r = 0; r < rows.rowCount(); ++r)
            box->addItem(rows.value(r, 1).toString(), rows.value(r, 0).toString());
    }
    QComboBox* currency = m_choices.value("DOVIZ");
    const QSignalBlocker quiet(currency);
    currency->clear();
    currency->addItem(QString());
    // Currencies hold only their code as text, with no item data.
    for (const Currency& c : CurrencyList(m_dm).all())
        currency->addItem(c.code);
}

void TFSpaUyeUyelik::setDouble(bool on) {
    m_double->setChecked(on);
    // Unticking clears the double member; ticking leaves the field for the user to fill.
    if (!on && !tDBG().value("DOUBLE_UYEID").isNull())
        tDBG().setValue("DOUBLE_UYEID", QVariant());
    rowChanged();
}

void TFSpaUyeUyelik::lock(const QString& field, bool locked) {
    QWidget* editor = binder().editorOf(field);
    // Every editor is also locked while the card as a whole is not editable.
    lockContractEditor(editor, locked || !cardEditable());
}

void TFSpaUyeUyelik::contractShown() {
    const bool row = tDBG().isOpen() && !tDBG().isEmpty();
    const QString id =
        row && tDBG().state() != TDDSet::State::Insert ? tDBG().value("UUYELIKID").toString() : QString();
    // The summary reloads when the contract changes, and in Browse state every time, e.g. after a
    // post; while editing the same contract it is kept, so typing does not query again.
    if (id != m_summaryOf || tDBG().state() == TDDSet::State::Browse) {
        try {
            m_summary = m_store.summary(id.isEmpty() ? QVariant() : QVariant(id.toInt()),
                                        row ? tDBG().value("TUTAR").toDouble() : 0.0,
                                        row ? tDBG().value("KUR").toDouble() : 0.0);
        } catch (const MiravaError& e) {
            ShowError(e.text());
        }
        // Set even after a failure, so the previous summary stays until the contract changes or
        // the state is Browse.
        m_summaryOf = id;
    }
    m_double->setChecked(row && !tDBG().value("DOUBLE_UYEID").isNull());
    rowChanged();
}

void TFSpaUyeUyelik::rowChanged() {
    const bool row = tDBG().isOpen() && !tDBG().isEmpty();
    const double amount = row ? tDBG().value("TUTAR").toDouble() : 0.0;
    const double rate = row ? tDBG().value("KUR").toDouble() : 0.0;
    const int count = row ? tDBG().value("TAKSIT").toInt() : 0;
    // E.g. amount 1000 at rate 32.5 gives a local amount of 32500.
    const double local = rate * amount;
    const auto show = [this, row](const QString& name, const QString& text) {
        m_figures.value(name)->setText(row ? text : QString());
    };
    show("TAKSIT_TUTAR", contractMoney(ContractRules::perInstalment(amount, count)));
    show("TL_TUTAR", contractMoney(local));
    show("TL_TAKSIT_TUTAR", contractMoney(ContractRules::perInstalment(local, count)));
    show("ADET", QString::number(m_summary.rows));
    show("TAHSILAT", contractMoney(m_summary.collected));
    show("FATURA", contractMoney(m_summary.invoiced));
    show("TAHSILAT_DVZ", contractMoney(m_summary.collectedRated));
    show("FATURA_DVZ", contractMoney(m_summary.invoicedRated));
    // What remains follows the amount as it is typed.
    show("KALANTAHSILAT", contractMoney(amount - m_summary.collected));
    show("KALANTAHSILAT_DVZ", contractMoney(local - m_summary.collectedRated));
    try {
        show("TIPBILGI",
             row ? m_store.typeDescription(tDBG().value("UTIPID"),
                                           QueryResult::toDateTime(tDBG().value("SOZLESMETARIHI")).date())
                 : QString());
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
    // Once the contract has any payment rows, its rate, start date and amount are locked. The
    // actual end is always locked, the discount % when a discount reason is chosen, the instalment
    // count when a plan is chosen, and the double member unless Duble is ticked.
    const bool dealt = m_summary.rows > 0;
    lock("KUR", dealt);
    lock("BTARIH", dealt);
    lock("TUTAR", dealt);
    lock("FIILI_BTARIH", true);
    lock("IND", row && !tDBG().value("UYEINDID").isNull());
    lock("TAKSIT", row && !tDBG().value("UYETAKSITID").isNull());
    lock("DOUBLE_UYEID", !m_double->isChecked());
}

QString TFSpaUyeUyelik::shownFigure(const QString& name) const {
    const QLabel* label = m_figures.value(name);
    // An unknown name gives an empty string.
    return label ? label->text() : QString();
}

} // namespace mirava
