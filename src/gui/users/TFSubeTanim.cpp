/*
 * Builds the branch definitions screen on the standard record screen: a form of bound line edits
 * and the legal-company combo, a logo panel and one row per linked database connection. Connection
 * columns are never bound to editable fields. showSecrets fills read-only boxes with masked text
 * whenever the row or data changes, editConnection opens the stored text for editing and
 * setConnection seals it back. The logo is stored as raw image bytes in LOGO and drawn by
 * showSecrets. Deleting a branch first checks BranchUsage and throws if the id is in use.
 */
#include "users/TFSubeTanim.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"
#include "screens/TDBGrid.h"
#include "users/BranchConnection.h"
#include "users/BranchConnectionDialog.h"
#include "users/BranchUsage.h"
#include "users/KeyCombo.h"
#include "users/UserLookups.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

namespace mirava {

const QVector<QPair<QString, QString>>& TFSubeTanim::connectionColumns() {
    // Built once and shared; this order is the order of the connection rows and of the columns
    // added to the hidden list.
    static const QVector<QPair<QString, QString>> columns{{"HOTELCONNSTR", "Otel Veritabanı"},
                                                          {"PERSONELCONNSTR", "Personel Veritabanı"},
                                                          {"ETSCONNSTR", "ETS Veritabanı"},
                                                          {"SANVELCONNSTR", "Santral Veritabanı"},
                                                          {"DTSCONNSTR", "DTS Veritabanı"}};
    return columns;
}

TFSubeTanim::TFSubeTanim(TFSDM& dm) : TFStdDev(dm, "FSubeTanim", "Şube Tanımları") {
    tDBG().eTableName = "SUBELER";
    tDBG().eOrder = "SUBEKODU";

    auto* card = new QHBoxLayout(cardArea());
    auto* form = new QFormLayout;
    card->addLayout(form, 2);
    // Each entry is field name, UTF-8 label and maximum length.
    const std::tuple<const char*, const char*, int> fields[] = {{"SUBEKODU", "Şube Kodu", 10},
                                                                {"SUBEADI", "Şube Adı", 50},
                                                                {"YAZUNVANI", "Ünvanı", 150},
                                                                {"TEL", "Telefon", 50},
                                                                {"FAX", "Faks", 50},
                                                                {"ADRES1", "Adres 1", 50},
                                                                {"ADRES2", "Adres 2", 50},
                                                                {"SUBEADRES", "Şube Adresi", 250},
                                                                {"IL", "İl", 50},
                                                                {"ILCE", "İlçe", 50},
                                                                {"SUBEPKODU", "Posta Kodu", 10},
                                                                {"SUBEVD", "Vergi Dairesi", 50},
                                                                {"SUBEVDNO", "Vergi No", 50},
                                                                {"TSICILNO", "Ticaret Sicil No", 50},
                                                                {"MERSISNO", "Mersis No", 50},
                                                                {"WEB", "Web", 200},
                                                                {"EMAIL", "E-Mail", 200},
                                                                {"YETKILI", "Yetkili", 50}};
    // Each edit is named "ed" plus its field and bound under its label.
    for (const auto& [field, text, width] : fields) {
        auto* edit = new QLineEdit(cardArea());
        edit->setObjectName(QStringLiteral("ed") + field);
        edit->setMaxLength(width);
        form->addRow(QString::fromUtf8(text), edit);
        binder().bind(edit, field, QString::fromUtf8(text));
    }
    auto* company = new KeyCombo(cardArea());
    company->setObjectName("edFIRMAID");
    company->fill(UserLookups(dm).companies());
    // The combo binds itself to FIRMAID on the grid dataset instead of going through binder.
    company->bind(tDBG(), "FIRMAID");
    form->addRow("Yasal Firma", company);

    auto* side = new QVBoxLayout;
    // The form and the side panel share the width 2 to 3.
    card->addLayout(side, 3);
    auto* logoBox = new QGroupBox("Logo", cardArea());
    auto* logoLayout = new QHBoxLayout(logoBox);
    m_logo = new QLabel(logoBox);
    m_logo->setObjectName("imgLOGO");
    // Fixed size; showSecrets scales the logo to it.
    m_logo->setFixedSize(160, 100);
    m_logo->setFrameShape(QFrame::StyledPanel);
    m_logo->setAlignment(Qt::AlignCenter);
    logoLayout->addWidget(m_logo);
    auto* logoButtons = new QVBoxLayout;
    logoButtons->addWidget(new CommandButton(
        "Logo Yükle",
        [this] {
            const QString path = QFileDialog::getOpenFileName(this, "Logo", QString(),
                                                              "Resim (*.png *.jpg *.jpeg *.bmp *.gif)");
            // A cancelled file dialog gives an empty path, and the logo is left unchanged.
            if (!path.isEmpty())
                loadLogo(path);
        },
        logoBox));
    logoButtons->addWidget(new CommandButton(
        "Logo Sil", [this] { clearLogo(); }, logoBox));
    logoButtons->addStretch(1);
    logoLayout->addLayout(logoButtons);
    logoLayout->addStretch(1);
    side->addWidget(logoBox);

    auto* linked = new QGroupBox("Bağlı Veritabanları", cardArea());
    auto* grid = new QGridLayout(linked);
    int row = 0;
    for (const auto& [column, caption] : connectionColumns()) {
        auto* shown = new QLineEdit(linked);
        shown->setObjectName("ed" + column);
        shown->setReadOnly(true);
        // Keyed by column name; showSecrets fills these boxes and shownConnection reads them back.
        m_connections.insert(column, shown);
        grid->addWidget(new QLabel(caption, linked), row, 0);
        grid->addWidget(shown, row, 1);
        grid->addWidget(new CommandButton(
                            "...", [this, column] { editConnection(column); }, linked),
                        row, 2);
        grid->addWidget(new CommandButton(
                            "Test", [this, column] { testConnection(column); }, linked),
                        row, 3);
        ++row;
    }
    side->addWidget(linked);
    side->addStretch(1);

    // Either a new current row or a changed row redraws the masked connections and the logo.
    for (auto signal : {&TDDSet::currentChanged, &TDDSet::rowChanged})
        connect(&tDBG(), signal, this, &TFSubeTanim::showSecrets);
    connect(&tDBG(), &TDDSet::dataReset, this, [this] {
        showSecrets();
        // After each reset the list columns are hidden again on the grid.
        hideListColumns();
    });
    resize(1100, 650);
}

void TFSubeTanim::hideListColumns() {
    // The logo bytes, the two password columns and every connection column are kept out of the
    // grid list.
    QStringList hidden{"LOGO", "EFATURA_PAROLA", "EARSIV_PAROLA"};
    for (const auto& column : connectionColumns())
        hidden.append(column.first);
    for (const QString& column : hidden) {
        const int index = tDBG().fieldIndex(column);
        // A column missing from the dataset gives -1 and is skipped.
        if (index >= 0)
            DBG()->view()->setColumnHidden(index, true);
    }
}

void TFSubeTanim::showSecrets() {
    // With the dataset closed or empty, the boxes are cleared and the logo removed.
    const bool hasRow = tDBG().isOpen() && !tDBG().isEmpty();
    const BranchConnection connections(m_dm);
    for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it)
        it.value()->setText(hasRow ? connections.masked(tDBG().value(it.key()).toString()) : QString());
    QPixmap logo;
    if (hasRow)
        logo.loadFromData(tDBG().value("LOGO").toByteArray());
    // Keeps the aspect ratio within 160 x 100: a 400 x 100 image becomes 160 x 40.
    m_logo->setPixmap(logo.isNull() ? QPixmap() : logo.scaled(m_logo->size(), Qt::KeepAspectRatio));
}

QString TFSubeTanim::shownConnection(const QString& column) const {
    // An unknown column has no box and gives an empty string.
    return m_connections.value(column) ? m_connections.value(column)->text() : QString();
}

bool TFSubeTanim::DeleteRecords() {
    // A branch that records name keeps its id: deleting it would leave them pointing at nothing.
    if (!BranchUsage(m_dm.DB()).usedIn(tDBG().value("SUBEID").toInt()).isEmpty())
        throw MiravaError(QStringLiteral("Bu Şube Kodu Kullanılmış Silinemez."));
    return TFStdDev::DeleteRecords();
}

bool TFSubeTanim::loadLogo(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MiravaError(file.errorString());
    const QByteArray bytes = file.readAll();
    // The bytes must decode as an image; otherwise an error is thrown and LOGO is untouched.
    if (QImage::fromData(bytes).isNull())
        throw MiravaError(QStringLiteral("Resim dosyası okunamadı"));
    // The raw file bytes are stored as they are, not re-encoded.
    tDBG().setValue("LOGO", bytes);
    return true;
}

void TFSubeTanim::clearLogo() {
    // A null byte-array value clears the logo, which showSecrets then draws as no picture.
    tDBG().setValue("LOGO", QVariant(QMetaType(QMetaType::QByteArray)));
}

void TFSubeTanim::editConnection(const QString& column) {
    const BranchConnection connections(m_dm);
    // The stored value is opened for the dialog; a cancelled dialog returns no text and nothing is
    // written.
    if (const auto text =
            BranchConnectionDialog::edit(this, connections.open(tDBG().value(column).toString())))
        setConnection(column, *text);
}

void TFSubeTanim::setConnection(const QString& column, const QString& text) {
    // Empty text stores null; any other text is sealed before it is stored.
    tDBG().setValue(column, text.isEmpty() ? QVariant() : QVariant(BranchConnection(m_dm).seal(text)));
}

bool TFSubeTanim::testConnection(const QString& column) {
    // With no row there is nothing to test, and false is returned.
    if (tDBG().isEmpty())
        return false;
    // The branch name and the stored, sealed connection value are handed to test.
    return BranchConnection(m_dm).test(tDBG().value("SUBEADI").toString(), tDBG().value(column).toString());
}

} // namespace mirava
