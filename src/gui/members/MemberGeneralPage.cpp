/*
 * Builds the member card's general page as a scroll area holding a grid of field groups, the
 * photo, the payment cards and the active contracts, and binds each editor to the shared member
 * row through the FieldBinder. The group builders turn lists of field, label and kind into form
 * rows through addFields and editorFor; some rows are then inserted by hand at fixed positions, so
 * each builder's row order matters. showMember recomputes the unbound figures (age, net and
 * instalment amounts, main member name), the member kind combo and the new-card buttons from the
 * row. It then passes the saved member id to the photo, cards and contracts boxes. askAge and
 * chooseDiscount write into the row and then call showMember.
 */
#include "members/MemberGeneralPage.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "data/catalogue/MemberTables.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"
#include "foundation/RegionalFormats.h"
#include "members/ChoiceListFile.h"
#include "members/MemberCardRules.h"
#include "members/MemberCardStore.h"
#include "members/MemberContractsBox.h"
#include "members/MemberPhotoBox.h"
#include "members/PaymentCardsBox.h"
#include "screens/CardEditors.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace mirava {

namespace {
using Choices = QList<std::pair<QString, QString>>;

// Codes stored in the coded-choice columns, mapped to the texts shown; editorFor looks a field up
// by name, so a 'c' field missing here gets only the empty entry.
const QHash<QString, Choices>& codedChoices() {
    static const QHash<QString, Choices> map{
        {"CINSIYETI", {{"K", "Kadın"}, {"E", "Erkek"}}},
        {"MHALI", {{"E", "Evli"}, {"B", "Bekar"}}},
        {"AKTIF", {{"A", "Aktif"}, {"P", "Pasif"}}},
        {"EMAILAT", {{"E", "Evet"}, {"H", "Hayır"}}},
        {"SMSCEK", {{"E", "Evet"}, {"H", "Hayır"}}},
        {"MEKTUPAT", {{"E", "Evet"}, {"H", "Hayır"}}},
        {"KIMLIKTURU",
         {{"N", "Nüfus Cüzdanı"}, {"E", "Ehliyet"}, {"P", "Pasaport"}, {"K", "Kurum Kartı"}, {"D", "Diğer"}}},
    };
    return map;
}

// Looks up the field's declared size in the UYEKART table definition; it returns 0 when the table
// or the field is not defined, and editorFor then leaves the line edit without a length limit.
int textSize(const QString& field) {
    for (const TableDef& table : MemberTables::group().tables) {
        if (table.name == QLatin1String("UYEKART")) {
            const FieldDef* def = table.field(field);
            return def ? def->size : 0;
        }
    }
    return 0;
}

// A group box whose layout is a QFormLayout; formOf depends on this when it casts the layout back.
QGroupBox* box(const QString& title, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    new QFormLayout(group);
    return group;
}

// The static_cast is valid only for widgets made by box or group; the document group uses a
// QHBoxLayout and must never be passed here.
QFormLayout* formOf(QWidget* group) {
    return static_cast<QFormLayout*>(group->layout());
}
} // namespace

MemberGeneralPage::MemberGeneralPage(TFSDM& dm, TDDSet& member, FieldBinder& binder, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_member(member), m_binder(binder) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* grid = new QGridLayout(content);
    // Column 0 stacks identity, contact and family; column 1 holds membership and the address
    // spanning two rows; column 2 holds the photo and "Diğer" over three rows. Row 3 puts the
    // document group across columns 0 and 1 beside the cards, and the contracts fill row 4 across
    // all three columns.
    grid->addWidget(buildIdentity(), 0, 0);
    grid->addWidget(buildContact(), 1, 0);
    grid->addWidget(buildFamily(), 2, 0);
    grid->addWidget(buildMembership(), 0, 1);
    grid->addWidget(buildAddress(), 1, 1, 2, 1);
    auto* side = new QVBoxLayout;
    m_photo = new MemberPhotoBox(dm, content);
    m_photo->setObjectName("photoBox");
    m_photo->setFixedWidth(240);
    m_photo->setFixedHeight(300);
    side->addWidget(m_photo, 0, Qt::AlignHCenter);
    side->addWidget(buildOther());
    side->addStretch();
    grid->addLayout(side, 0, 2, 3, 1);
    grid->addWidget(buildDocument(), 3, 0, 1, 2);
    auto* cardsGroup = new QGroupBox("Kredi Kartları", content);
    auto* cardsLayout = new QVBoxLayout(cardsGroup);
    m_cards = new PaymentCardsBox(dm, cardsGroup);
    cardsLayout->addWidget(m_cards);
    grid->addWidget(cardsGroup, 3, 2);
    auto* contractsGroup = new QGroupBox("Aktif Sözleşmeler", content);
    auto* contractsLayout = new QVBoxLayout(contractsGroup);
    m_contracts = new MemberContractsBox(dm, contractsGroup);
    contractsLayout->addWidget(m_contracts);
    grid->addWidget(contractsGroup, 4, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // Must stay after buildMembership, which creates the discount and currency combos that
    // loadChoices fills; before that they are null.
    loadChoices();
}

// Makes the editor for one kind code; any kind not listed, including 't', falls to a line edit
// capped at the field's table size.
QWidget* MemberGeneralPage::editorFor(const QString& field, char kind, QWidget* parent) {
    QWidget* editor = nullptr;
    switch (kind) {
    case 'd':
        editor = CardEditors::date(parent);
        break;
    case 'h': {
        auto* time = new QDateTimeEdit(parent);
        time->setDisplayFormat("HH:mm");
        // The special text is shown while the value sits at the editor's minimum, so an unset time
        // appears blank.
        time->setSpecialValueText(" ");
        editor = time;
        break;
    }
    case 'm':
        editor = new QPlainTextEdit(parent);
        editor->setMaximumHeight(60);
        break;
    case 'b':
        editor = new QCheckBox(parent);
        break;
    case 'f': {
        editor = CardEditors::amount(parent, -1e9, 2);
        break;
    }
    case 'i': {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, 1000);
        editor = spin;
        break;
    }
    case 'c': {
        auto* combo = new QComboBox(parent);
        // A leading item with null data lets a coded field show and store no value; codes travel
        // as item data, texts as the shown text.
        combo->addItem(QString(), QVariant());
        for (const auto& [code, text] : codedChoices().value(field))
            combo->addItem(text, code);
        editor = combo;
        break;
    }
    default: {
        auto* line = new QLineEdit(parent);
        if (const int size = textSize(field); size > 0)
            line->setMaxLength(size);
        editor = line;
    }
    }
    // Every editor gets the name "ed" plus its field, e.g. "edADI" for ADI.
    editor->setObjectName("ed" + field);
    return editor;
}

QWidget* MemberGeneralPage::group(const QString& title, const Fields& fields) {
    QGroupBox* group = box(title, this);
    addFields(formOf(group), group, fields);
    return group;
}

void MemberGeneralPage::addFields(QFormLayout* form, QWidget* parent, const Fields& fields) {
    for (const auto& [field, label, kind] : fields) {
        const QString text = QString::fromUtf8(label);
        QWidget* editor = editorFor(field, kind, parent);
        form->addRow(text, editor);
        // The same label text is shown in the form and handed to the binder together with the
        // field.
        m_binder.bind(editor, field, text);
    }
}

// Registers a screen-only label under name in m_figures; showMember and shownFigure find it by
// that name, e.g. "UYEYASI", and the object name becomes "lblUYEYASI".
QLabel* MemberGeneralPage::figure(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName("lbl" + name);
    m_figures.insert(name, label);
    return label;
}

QWidget* MemberGeneralPage::buildIdentity() {
    QWidget* identity = group("Kimlik", {{"ADI", "Adı", 't'},
                                         {"SOYADI", "Soyadı", 't'},
                                         {"TCKIMLIKNO", "T.C. Kimlik No", 't'},
                                         {"KARTNO", "Kart No", 't'},
                                         {"ESKIKARTNO", "Eski Kart No", 't'},
                                         {"UYENO", "Üye No", 't'},
                                         {"CINSIYETI", "Cinsiyeti", 'c'},
                                         {"MHALI", "Medeni Hali", 'c'},
                                         {"KANGRUBU", "Kan Grubu", 't'}});
    auto* birth = new QWidget(identity);
    birth->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(birth);
    row->setContentsMargins(0, 0, 0, 0);
    // Bound by hand because the date editor shares its row with the "Yaş" button and the age
    // label.
    QWidget* date = editorFor("DTARIHI", 'd', birth);
    m_binder.bind(date, "DTARIHI", "Doğum Tarihi");
    row->addWidget(date, 1);
    auto* age = new CommandButton(
        "Yaş", [this] { askAge(); }, birth);
    age->setObjectName("btnYas");
    row->addWidget(age);
    row->addWidget(figure("UYEYASI", birth));
    // Rows 0 to 5 are ADI through UYENO, so inserting at 6 places the birth row right before
    // Cinsiyeti.
    formOf(identity)->insertRow(6, "Doğum Tarihi", birth);
    return identity;
}

QWidget* MemberGeneralPage::buildContact() {
    return group("İletişim", {{"CEP", "Cep Tel", 't'},
                              {"TEL", "Telefon", 't'},
                              {"EVTEL", "Ev Tel", 't'},
                              {"ISTEL1", "İş Tel 1", 't'},
                              {"ISTEL2", "İş Tel 2", 't'},
                              {"EMAIL", "E-Mail", 't'},
                              {"EMAILAT", "Otomatik E-Mail", 'c'},
                              {"SMSCEK", "Otomatik SMS", 'c'},
                              {"MEKTUPAT", "Otomatik Mektup", 'c'}});
}

QWidget* MemberGeneralPage::buildAddress() {
    return group("Adres", {{"EVADRES", "Ev Adresi", 'm'},
                           {"EVILCE", "İlçe", 't'},
                           {"EVIL", "İl", 't'},
                           {"EVPKODU", "Posta Kodu", 't'},
                           {"EVULKE", "Ülke", 't'},
                           {"CALFIRMA", "Çalıştığı Firma", 't'},
                           {"ISADRES", "İş Adresi", 'm'},
                           {"ISILCE", "İş İlçe", 't'},
                           {"ISIL", "İş İl", 't'},
                           {"ISPKODU", "İş Posta Kodu", 't'},
                           {"FATUNVAN", "Fatura Ünvanı", 't'},
                           {"FATADRES", "Fatura Adresi", 'm'},
                           {"FATVD", "Vergi Dairesi", 't'},
                           {"FATVDNO", "Vergi No", 't'}});
}

QWidget* MemberGeneralPage::buildDocument() {
    QWidget* document = new QGroupBox("Kimlik Belgesi", this);
    auto* columns = new QHBoxLayout(document);
    // Three field lists, each becoming its own form column side by side in one horizontal layout.
    const QList<Fields> parts{{{"KIMLIKTURU", "Belge Türü", 'c'},
                               {"SERINO", "Seri No", 't'},
                               {"CUZDANNO", "Cüzdan No", 't'},
                               {"EHLIYET", "Ehliyet No", 't'},
                               {"PASAPORT", "Pasaport No", 't'},
                               {"UYRUKKODU", "Uyruk", 't'}},
                              {{"BABAADI", "Baba Adı", 't'},
                               {"ANNEADI", "Anne Adı", 't'},
                               {"DYERI", "Doğum Yeri", 't'},
                               {"ONCEKISOYADI", "Önceki Soyadı", 't'},
                               {"KILI", "Nüfus İli", 't'},
                               {"KILCE", "Nüfus İlçesi", 't'}},
                              {{"KMAHALLEKOY", "Mahalle/Köy", 't'},
                               {"KCILTNO", "Cilt No", 't'},
                               {"KAILESIRANO", "Aile Sıra No", 't'},
                               {"KSIRANO", "Sıra No", 't'},
                               {"KVERILDIGIYER", "Verildiği Yer", 't'},
                               {"KVERILISNEDENI", "Veriliş Nedeni", 't'},
                               {"KKAYITNO", "Kayıt No", 't'},
                               {"KVERILISTARIHI", "Veriliş Tarihi", 'd'}}};
    for (const auto& part : parts) {
        auto* form = new QFormLayout;
        addFields(form, document, part);
        columns->addLayout(form);
    }
    return document;
}

QWidget* MemberGeneralPage::buildFamily() {
    // Each name row is built by hand so its editor can carry a "Yeni Kart Aç" button.
    QGroupBox* family = box("Aile", this);
    const std::pair<const char*, const char*> names[] = {
        {"ESININADI", "Eşinin Adı"}, {"CCKADI1", "1. Çocuğun Adı"}, {"CCKADI2", "2. Çocuğun Adı"}};
    for (const auto& [field, label] : names) {
        auto* row = new QWidget(family);
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* editor = editorFor(field, 't', row);
        m_binder.bind(editor, field, QString::fromUtf8(label));
        layout->addWidget(editor, 1);
        auto* open = new CommandButton(
            "Yeni Kart Aç",
            [this, field = QString::fromUtf8(field)] {
                // The name is read from the member row at click time, not from the editor.
                Q_EMIT newDependantRequested(m_member.value(field).toString());
            },
            row);
        open->setObjectName(QStringLiteral("btnYeniKart") + field);
        // Kept by field so showMember can hide each button while that name is empty in the row.
        m_newCardButtons.insert(field, open);
        layout->addWidget(open);
        formOf(family)->addRow(QString::fromUtf8(label), row);
    }
    QWidget* wedding = editorFor("EVLILIKT", 'd', family);
    m_binder.bind(wedding, "EVLILIKT", "Evlilik Tarihi");
    formOf(family)->addRow("Evlilik Tarihi", wedding);
    // The main member's name is only displayed; showMember fills it from ASILUYEID.
    formOf(family)->addRow("Asıl Üye", figure("LASILUYE", family));
    auto* dependants = new CommandButton(
        "Bağlı Kartlar", [this] { Q_EMIT dependantsRequested(); }, family);
    dependants->setObjectName("btnBagliKartlar");
    formOf(family)->addRow(QString(), dependants);
    return family;
}

QWidget* MemberGeneralPage::buildMembership() {
    QWidget* membership = group("Üyelik", {{"AKTIF", "Durumu", 'c'},
                                           {"UYEBAS", "Başlangıç", 'd'},
                                           {"UYEBITIS", "Bitiş", 'd'},
                                           {"ILKUYELIK", "İlk Üyelik", 'd'},
                                           {"BASSAAT", "Giriş Saati", 'h'},
                                           {"BITISSAAT", "Çıkış Saati", 'h'},
                                           {"UYETUTAR", "Tutar", 'f'},
                                           {"UYETAKSIT", "Taksit Sayısı", 'i'},
                                           {"INDORAN", "İndirim %", 'f'},
                                           {"SOZLESMETARIHI", "Sözleşme Tarihi", 'd'},
                                           {"UYESOZLESMENO", "Sözleşme No", 't'},
                                           {"SATISPERSONEL", "Satış Personeli", 't'},
                                           {"UYEKISITIPI", "Kişi Tipi", 't'}});
    m_kind = new QComboBox(membership);
    m_kind->setObjectName("cbUyeTipi");
    m_kind->addItems({"Normal Üye", "Spa Müşteri/Üye"});
    // activated fires only on a user's choice, not when showMember sets the index, so redisplaying
    // never writes UTIPID back. On an error the combo is reset from the row by showMember.
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        try {
            chooseKind(index);
        } catch (const MiravaError& e) {
            ShowError(e.text());
            showMember(true);
        }
    });
    // Positions count the rows already there: after "Üye Tipi" at 1, Tutar is row 7, so "Döviz" at
    // 8 follows it.
    formOf(membership)->insertRow(1, "Üye Tipi", m_kind);
    m_currency = new QComboBox(membership);
    m_currency->setObjectName("edUYEDOVIZ");
    m_binder.bind(m_currency, "UYEDOVIZ", "Döviz");
    formOf(membership)->insertRow(8, "Döviz", m_currency);
    m_discount = new QComboBox(membership);
    m_discount->setObjectName("edUYEINDID");
    m_binder.bind(m_discount, "UYEINDID", "İndirim Nedeni");
    connect(m_discount, &QComboBox::activated, this, [this] {
        try {
            chooseDiscount();
        } catch (const MiravaError& e) {
            ShowError(e.text());
        }
    });
    // After "Döviz", Taksit Sayısı is row 9 and İndirim % row 10, so "İndirim Nedeni" lands just
    // before İndirim %.
    formOf(membership)->insertRow(10, "İndirim Nedeni", m_discount);
    formOf(membership)->addRow("Net Tutar", figure("NETTUTAR", membership));
    formOf(membership)->addRow("Taksit Tutarı", figure("TAKSITTUTAR", membership));
    return membership;
}

QWidget* MemberGeneralPage::buildOther() {
    QWidget* other = group("Diğer", {{"VIP", "VIP", 'b'},
                                     {"VIPNOTU", "VIP Notu", 't'},
                                     {"BLACKLIST", "Kara Liste", 'b'},
                                     {"BLNEDENI", "Kara Liste Nedeni", 't'},
                                     {"GIRISMESAJ", "Giriş Mesajı", 't'},
                                     {"REF1", "Referans 1", 't'},
                                     {"REF1TEL", "Referans 1 Tel", 't'},
                                     {"REF2", "Referans 2", 't'},
                                     {"REF2TEL", "Referans 2 Tel", 't'},
                                     {"VERGIKNO", "Vergi Kimlik No", 't'},
                                     {"NOTLAR", "Notlar", 'm'}});
    // Each entry pairs a field with the member that receives its combo, so one loop builds both
    // editable lists; the profession flag picks the label, the .Tnm file in the data folder and
    // the default list given to ChoiceListFile::load.
    const std::pair<const char*, QComboBox**> lists[] = {{"MESLEK", &m_profession}, {"AKTIFIS", &m_job}};
    int at = 0;
    for (const auto& [field, combo] : lists) {
        const bool profession = QLatin1String(field) == QLatin1String("MESLEK");
        const QString label = profession ? QStringLiteral("Meslek") : QStringLiteral("Aktif İş");
        const QString path = m_dm.folder().filePath(profession ? "Meslek.Tnm" : "AktifIs.Tnm");
        auto* row = new QWidget(other);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        *combo = new QComboBox(row);
        (*combo)->setEditable(true);
        (*combo)->setObjectName(QStringLiteral("ed") + field);
        (*combo)->addItems(
            ChoiceListFile(path).load(profession ? ChoiceListFile::professions() : ChoiceListFile::jobs()));
        m_binder.bind(*combo, field, label);
        layout->addWidget(*combo, 1);
        auto* edit = new CommandButton(
            "...", [this, path] { Q_EMIT openChoiceFile(path); }, row);
        edit->setObjectName(QStringLiteral("btnListe") + field);
        edit->setFixedWidth(32);
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        edit->setToolTip(QFileInfo(path).fileName());
        layout->addWidget(edit);
        // at counts up from 0, so Meslek and Aktif İş become the first two rows of "Diğer", ahead
        // of VIP.
        formOf(other)->insertRow(at++, label, row);
    }
    return other;
}

void MemberGeneralPage::loadChoices() {
    QueryResult rows;
    // Each list is cleared first, so calling loadChoices again does not duplicate items; a failed
    // query leaves just the empty first item.
    m_discount->clear();
    m_discount->addItem(QString(), QVariant());
    if (m_dm.DB().run("SELECT ID, ACIKLAMA FROM KRUYEINDIRIM ORDER BY ACIKLAMA", {}, &rows)) {
        for (int r = 0; r < rows.rowCount(); ++r)
            m_discount->addItem(rows.value(r, 1).toString(), rows.value(r, 0).toString());
    }
    m_currency->clear();
    m_currency->addItem(QString());
    if (m_dm.DB().run("SELECT KODU FROM DOVIZ ORDER BY KODU", {}, &rows)) {
        for (int r = 0; r < rows.rowCount(); ++r)
            m_currency->addItem(rows.value(r, 0).toString());
    }
}

void MemberGeneralPage::chooseKind(int index) {
    // Index 1 (Spa) stores 0 and index 0 stores null; showMember maps back the same way, so any
    // nonzero UTIPID displays as "Normal Üye".
    m_member.setValue("UTIPID", index == 1 ? QVariant(0) : QVariant());
}

void MemberGeneralPage::chooseDiscount() {
    MemberCardStore(m_dm).applyDiscountReason(m_member, m_discount->currentData());
    // Redisplayed because the store may have changed the amounts that the net and instalment
    // figures come from.
    showMember(true);
}

void MemberGeneralPage::askAge() {
    QString answer;
    // A cancelled prompt leaves the row untouched.
    if (!m_dm.messages().promptText("Mirava Fitness", "Üyenin Yaşını Giriniz", false, answer))
        return;
    // The birth date is derived from the typed age and today; the binder is refreshed because the
    // row was written directly rather than through the editor.
    m_member.setValue("DTARIHI", MemberCardRules::birthDateForAge(answer, QDate::currentDate()).startOfDay());
    m_binder.refresh();
    showMember(true);
}

void MemberGeneralPage::showMember(bool writable) {
    // row is false for a closed or empty set; every figure is then blanked and the child boxes get
    // id 0.
    const bool row = m_member.isOpen() && !m_member.isEmpty();
    // An invalid or null date leaves birth invalid, so the age label stays empty.
    const QDate birth = row ? QueryResult::toDateTime(m_member.value("DTARIHI")).date() : QDate();
    m_figures["UYEYASI"]->setText(
        birth.isValid() ? QString::number(MemberCardRules::age(birth, QDate::currentDate())) + " yaş"
                        : QString());
    // Computed even without a row but shown only with one; the instalment amount is derived from
    // this net and UYETAKSIT.
    const double net = MemberCardRules::netAmount(m_member.value("UYETUTAR").toDouble(),
                                                  m_member.value("INDORAN").toDouble());
    m_figures["NETTUTAR"]->setText(row ? RegionalFormats::formatValue(net) : QString());
    m_figures["TAKSITTUTAR"]->setText(row ? RegionalFormats::formatValue(MemberCardRules::instalmentAmount(
                                                net, m_member.value("UYETAKSIT").toInt()))
                                          : QString());
    try {
        // A failed name lookup shows its error and leaves the remaining steps to run.
        m_figures["LASILUYE"]->setText(row ? MemberCardStore(m_dm).mainMemberName(m_member.value("ASILUYEID"))
                                           : QString());
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
    m_kind->setCurrentIndex(
        row && !m_member.value("UTIPID").isNull() && m_member.value("UTIPID").toInt() == 0 ? 1 : 0);
    for (auto it = m_newCardButtons.constBegin(); it != m_newCardButtons.constEnd(); ++it)
        it.value()->setVisible(row && !m_member.value(it.key()).toString().trimmed().isEmpty());
    // A row still being inserted has no saved UYEID, so the children get 0 and stay read-only even
    // when writable is true.
    const bool saved = row && m_member.state() != TDDSet::State::Insert;
    const int id = saved ? m_member.value("UYEID").toInt() : 0;
    m_photo->setWritable(writable && saved);
    // The photo is reloaded only when the id changes, while the cards and contracts are handed the
    // id every time; the contracts box itself skips an unchanged id.
    if (m_photo->member() != id)
        m_photo->setMember(id);
    m_cards->setWritable(writable && saved);
    m_cards->setMember(id);
    m_contracts->setMember(id);
}

QString MemberGeneralPage::shownFigure(const QString& name) const {
    // An unknown name gives an empty text instead of failing.
    const QLabel* label = m_figures.value(name);
    return label ? label->text() : QString();
}

} // namespace mirava
