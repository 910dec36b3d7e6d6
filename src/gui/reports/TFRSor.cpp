/*
 * Asks how a template should be used. The preview, print, mail, design and cancel buttons record
 * an answer and close the dialog, while the two update buttons talk to the update server and leave
 * it open. Both update actions address the template by its folder relative to the data folder and
 * its file name, and report the outcome in a message.
 */
#include "reports/TFRSor.h"

#include "datamodule/Messages.h"
#include "datamodule/PasswordPrompt.h"
#include "datamodule/TFSDM.h"
#include "reports/SupportFileUpdate.h"
#include "screens/ShowingFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace mirava {

namespace {

// The folder of the template relative to the data folder, as the update server names it.
QString relativeFolder(TFSDM& dm, const QString& path) {
    // With a data folder of /data and a template at /data/reports/sales/x.fr3 this gives
    // reports/sales.
    return QDir(dm.folder().root()).relativeFilePath(QFileInfo(path).absolutePath());
}

// A failure shows the server's message as an error; otherwise the server's message is shown, or
// done when it is empty.
void showOutcome(const SupportFileUpdate::Result& result, const QString& done) {
    if (result.outcome == SupportFileUpdate::Outcome::Failed)
        ShowError(result.message);
    else
        ShowMsg(result.message.isEmpty() ? done : result.message);
}

} // namespace

TFRSor::TFRSor(TFSDM& dm, const QString& templatePath, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_path(templatePath) {
    setObjectName(QStringLiteral("TFRSor"));
    setWindowTitle(QFileInfo(templatePath).fileName());
    auto* layout = new QGridLayout(this);
    auto* name = new QLabel(QFileInfo(templatePath).fileName(), this);
    QFont font = name->font();
    font.setBold(true);
    name->setFont(font);
    layout->addWidget(name, 0, 0, 1, 2);
    const auto button = [this, layout](const QString& caption, int row, int column, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumWidth(150);
        connect(b, &QPushButton::clicked, this, showingFailure(slot));
        layout->addWidget(b, row, column);
        return b;
    };
    // Preview is the default button and takes focus, so Enter previews.
    QPushButton* show = button(QStringLiteral("&Ekranda Göster"), 1, 0, [this] { choose(Answer::Preview); });
    button(QStringLiteral("&Yazdır"), 1, 1, [this] { choose(Answer::Print); });
    button(QStringLiteral("E-&Mail"), 2, 0, [this] { choose(Answer::Mail); });
    button(QStringLiteral("&Dizayn"), 2, 1, [this] { choose(Answer::Design); })->setToolTip(templatePath);
    button(QStringLiteral("FTP den Güncelle"), 3, 0, [this] { fetchAgain(); });
    button(QStringLiteral("&Upload"), 3, 1, [this] { upload(); });
    button(QStringLiteral("&Vazgeç"), 4, 1, [this] { choose(Answer::Cancel); });
    show->setDefault(true);
    show->setFocus();
}

// Cancel rejects and every other answer accepts, so exec returns with m_answer already set for the
// caller.
void TFRSor::choose(Answer answer) {
    m_answer = answer;
    if (answer == Answer::Cancel)
        reject();
    else
        accept();
}

// Needs the system password; the dialog stays open whatever the outcome.
void TFRSor::fetchAgain() {
    if (!AskSystemPassword())
        return;
    showOutcome(SupportFileUpdate(m_dm).fetch(relativeFolder(m_dm, m_path), QFileInfo(m_path).fileName()),
                QStringLiteral("Rapor güncellendi."));
}

void TFRSor::upload() {
    QString code;
    // Nothing is sent when the prompt is cancelled.
    if (!m_dm.messages().promptText(windowTitle(), QStringLiteral("Yükleme Kodu"), true, code))
        return;
    showOutcome(
        SupportFileUpdate(m_dm).send(relativeFolder(m_dm, m_path), QFileInfo(m_path).fileName(), code),
        QStringLiteral("Rapor gönderildi."));
}

} // namespace mirava
