/*
 * Lists the templates of one folder beside a printer box, and previews, prints or mails the
 * selected one through m_chooser. Users at or above the manager level also get buttons to upload,
 * update, rename, delete, copy, design and create templates through m_fileStore and the update
 * server. Every action starts from currentFile, which throws when nothing is selected, and each
 * action that changes the files ends with refresh, which lists them again and restores the
 * selection and its pinned printer.
 */
#include "reports/TFRaporSec.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplateFile.h"
#include "reports/SupportFileUpdate.h"
#include "screens/ShowingFailure.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

TFRaporSec::TFRaporSec(TFSDM& dm, const QString& folder, std::function<ReportData()> data, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_fileStore(dm, folder), m_chooser(dm, folder, data),
      m_data(std::move(data)) {
    setObjectName(QStringLiteral("TFRaporSec"));
    setWindowTitle(QStringLiteral("Rapor Seç"));
    resize(620, 420);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Raporlar"), this));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("lbRaporlar"));
    left->addWidget(m_files, 1);
    left->addWidget(new QLabel(QStringLiteral("Yazıcı"), this));
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("cbYazici"));
    // An empty first entry lets no printer be named; a pinned name that is empty selects it.
    m_printers->addItem(QString());
    m_printers->addItems(QPrinterInfo::availablePrinterNames());
    left->addWidget(m_printers);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    const auto button = [this, right](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, showingFailure(slot));
        right->addWidget(b);
        return b;
    };
    QPushButton* show = button(QStringLiteral("&Ekran"), [this] { showReport(); });
    button(QStringLiteral("&Yazıcı"), [this] { printReport(); });
    button(QStringLiteral("E-&Mail"), [this] { mailReport(); });
    button(QStringLiteral("Seçilen Yazıcıyı Sabitle"), [this] { pinPrinter(); });
    // The file-changing buttons are added only for users at or above kManagerLevel.
    if (dm.ctx().authorityLevel >= ReportChooserFiles::kManagerLevel) {
        right->addSpacing(12);
        button(QStringLiteral("&Upload"), [this] { upload(); });
        button(QStringLiteral("Güncelle"), [this] { fetchAll(); })
            ->setToolTip(QDir(dm.folder().root()).relativeFilePath(folder) +
                         QStringLiteral(" Dizinindeki dosyalar gunceller."));
        button(QStringLiteral("&Ad Değiştir"), [this] { renameReport(); });
        button(QStringLiteral("Rapor Sil"), [this] { removeReport(); });
        button(QStringLiteral("K&opyala"), [this] { copyReport(); });
        button(QStringLiteral("&Tasarla"), [this] { designReport(); });
        button(QStringLiteral("Yeni Rapor"), [this] { newReport(); });
    }
    right->addStretch(1);
    // Added after the stretch, so Close sits at the bottom of the column.
    button(QStringLiteral("Kapat"), [this] { reject(); });
    layout->addLayout(right);
    show->setDefault(true);

    // Moving to another file switches the printer box to the printer pinned for it.
    connect(m_files, &QListWidget::currentTextChanged, this, [this] { selectPinnedPrinter(); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, showingFailure([this] { showReport(); }));
    refresh();
}

// Throws MiravaError when nothing is selected, so every action built on it stops before doing
// anything on an empty list.
QString TFRaporSec::currentFile() const {
    const QListWidgetItem* item = m_files->currentItem();
    if (!item)
        throw MiravaError(QStringLiteral("Bir rapor seçiniz."));
    return item->text();
}

// Keeps the current file selected unless select names another one. When the name is no longer
// listed, the first row is chosen; on an empty list no item becomes current, and
// selectPinnedPrinter then returns early.
void TFRaporSec::refresh(const QString& select) {
    const QString keep = select.isEmpty() && m_files->currentItem() ? m_files->currentItem()->text() : select;
    m_files->clear();
    m_files->addItems(m_fileStore.files());
    const auto found = m_files->findItems(keep, Qt::MatchExactly);
    m_files->setCurrentRow(found.isEmpty() ? 0 : m_files->row(found.first()));
    selectPinnedPrinter();
}

void TFRaporSec::selectPinnedPrinter() {
    if (!m_files->currentItem())
        return;
    const int index = m_printers->findText(m_fileStore.pinnedPrinter(m_files->currentItem()->text()));
    // A pinned printer that is not in the box leaves the current choice as it is.
    if (index >= 0)
        m_printers->setCurrentIndex(index);
}

void TFRaporSec::showReport() {
    m_chooser.run(currentFile(), ReportQuestion::Answer::Preview, {});
}

void TFRaporSec::printReport() {
    // Passes the printer box's text as it stands, which is empty when the blank entry is chosen.
    m_chooser.run(currentFile(), ReportQuestion::Answer::Print, m_printers->currentText());
}

void TFRaporSec::mailReport() {
    m_chooser.run(currentFile(), ReportQuestion::Answer::Mail, {});
}

void TFRaporSec::pinPrinter() {
    m_fileStore.pinPrinter(currentFile(), m_printers->currentText());
}

void TFRaporSec::renameReport() {
    const QString file = currentFile();
    QString name = file;
    // Cancelling the prompt or keeping the same name does nothing.
    if (!m_dm.messages().promptText(windowTitle(), QStringLiteral("Yeni adı"), false, name) || name == file)
        return;
    if (!m_fileStore.rename(file, name))
        throw MiravaError(QStringLiteral("%1 adı verilemedi.").arg(name));
    // Selects the renamed file in the new list.
    refresh(name);
}

void TFRaporSec::removeReport() {
    const QString file = currentFile();
    if (!Confirm(file + QStringLiteral(" Silinecektir; Emin misiniz?")))
        return;
    m_fileStore.remove(file);
    refresh();
}

void TFRaporSec::copyReport() {
    // Selects the copy by the name that copy returns.
    refresh(m_fileStore.copy(currentFile()));
}

void TFRaporSec::designReport() {
    ReportRunner runner(m_dm);
    // m_data is called each time, so the designer gets the data as it is now.
    runner.design(m_fileStore.path(currentFile()), m_data());
    refresh();
}

void TFRaporSec::newReport() {
    QString name;
    if (!m_dm.messages().promptText(windowTitle(), QStringLiteral("Yeni adı"), false, name) ||
        name.trimmed().isEmpty())
        return;
    // A name with no dot gets the template extension: "sales" becomes "sales.fr3", while
    // "sales.v2" is kept as it is.
    if (!name.contains('.'))
        name += QStringLiteral(".fr3");
    // Refuses a name that is already taken or that contains a path separator, before anything is
    // written.
    if (QFileInfo::exists(m_fileStore.path(name)) || name.contains('/') || name.contains('\\'))
        throw MiravaError(QStringLiteral("%1 adı verilemedi.").arg(name));
    // Writes the standard template first so the designer opens an existing file.
    ReportTemplateFile::save(ReportTemplate::standard(), m_fileStore.path(name));
    ReportRunner(m_dm).design(m_fileStore.path(name), m_data());
    refresh(name);
}

void TFRaporSec::upload() {
    const QString file = currentFile();
    QString code;
    if (!m_dm.messages().promptText(windowTitle(), QStringLiteral("Yükleme Kodu"), true, code))
        return;
    const auto result = SupportFileUpdate(m_dm).send(
        QDir(m_dm.folder().root()).relativeFilePath(m_fileStore.folder()), file, code);
    // A failure is thrown instead of shown directly, unlike the other messages here.
    if (result.outcome == SupportFileUpdate::Outcome::Failed)
        throw MiravaError(result.message);
    ShowMsg(result.message.isEmpty() ? QStringLiteral("Rapor gönderildi.") : result.message);
}

// Fetches each file that is listed now, so a template that is not yet in the folder is not
// fetched.
void TFRaporSec::fetchAll() {
    const QString folder = QDir(m_dm.folder().root()).relativeFilePath(m_fileStore.folder());
    QStringList failures;
    for (const QString& file : m_fileStore.files()) {
        const auto result = SupportFileUpdate(m_dm).fetch(folder, file);
        if (result.outcome == SupportFileUpdate::Outcome::Failed)
            failures.append(result.message);
    }
    // The list is refreshed before any failure is thrown, so it shows the files that were fetched;
    // the failure messages are joined one per line.
    refresh();
    if (!failures.isEmpty())
        throw MiravaError(failures.join('\n'));
}

} // namespace mirava
