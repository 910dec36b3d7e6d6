/*
 * Shows a text report's lines read-only in a fixed-pitch editor and offers the function keys F1 to
 * F9 for saving, reopening, desktop and raw printing, mailing and the print settings. m_lines
 * keeps the report's own text, while the editor shows each line after TextPagePrint::visibleText;
 * saving, raw printing and mailing use m_lines. Keys reach handleKey both from the window itself
 * and, through the event filter, from the editor, and each action runs wrapped by showingFailure.
 * The two spin boxes on the tool bar start from the stored settings and are read only when
 * printing through the desktop.
 */
#include "textreports/TFCikti.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "screens/ShowingFailure.h"
#include "textreports/PrintRawText.h"
#include "textreports/TFPrnSetup.h"
#include "textreports/TextFileDialog.h"
#include "textreports/TextFindBar.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextLineCount.h"
#include "textreports/TextPagePrint.h"
#include "textreports/TextPrintSettings.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QShortcut>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace mirava {

namespace {

// The parameter section that the screen font choice is stored under.
const QString kPrinter = QStringLiteral("Printer");

// The save and open dialogs both start in the data folder's Text subfolder.
QString textFolder(TFSDM& dm) {
    return dm.folder().subFolder(QStringLiteral("Text"));
}

QFont screenFont(const QString& name, int size) {
    QFont font(name);
    // A name the desktop lacks still gives a fixed-pitch face, so the columns stay in line.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A stored size of 0, or text that does not read as a number (toInt gives 0), falls back to 9
    // points.
    font.setPointSize(size > 0 ? size : 9);
    return font;
}

} // namespace

TFCikti::TFCikti(TFSDM& dm, const QString& caption, const TextReportOutput& output, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_firstHeader(output.firstHeaderLine),
      m_secondHeader(output.secondHeaderLine), m_editor(new QPlainTextEdit(this)),
      m_findBar(new TextFindBar(*m_editor, this)), m_bar(new QToolBar(this)),
      m_printLines(new QSpinBox(this)), m_printFontSize(new QSpinBox(this)) {
    setObjectName(QStringLiteral("TFCikti"));
    setWindowFlag(Qt::Window);
    setWindowTitle(caption);
    m_editor->setReadOnly(true);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->document()->setDocumentMargin(8);
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets handleKey see the editor's key presses first; keys it does not take still
    // reach the editor, because the filter then returns false.
    m_editor->installEventFilter(this);
    connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = m_editor->createStandardContextMenu();
        // The menu frees itself once closed, so each right click builds a new one.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(QStringLiteral("Fontu Degistir"), this, showingFailure([this] { chooseFont(); }));
        menu->popup(m_editor->viewport()->mapToGlobal(at));
    });

    m_bar->setObjectName(QStringLiteral("CiktiToolBar"));
    m_bar->setMovable(false);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The bar is watched for double clicks, which show the line count.
    m_bar->installEventFilter(this);
    const auto button = [this](const QString& caption, auto step) {
        QAction* action = m_bar->addAction(caption, this, showingFailure(step));
        action->setObjectName(caption);
        return action;
    };
    button(QStringLiteral("F1 : Kaydet"), [this] { saveText(); });
    button(QStringLiteral("F2 : Büyüt"), [this] { chooseFont(); });
    button(QStringLiteral("F3 : Aç"), [this] { openText(); });
    button(QStringLiteral("F4 : Grafik"), [this] { printWindows(); });
    button(QStringLiteral("F5 : Text"), [this] { printRaw(); });
    // The button puts the title and the report into the message, while the F7 key opens an empty
    // message.
    button(QStringLiteral("F7 EMail..."), [this] { mail(true); });
    button(QStringLiteral("F8 : Ayarlar"), [this] { openSettings(); });
    button(QStringLiteral("F9 : Kapat"), [this] { close(); });
    m_bar->addSeparator();
    auto* box = new QGroupBox(QStringLiteral("Windowsta Yazdirirken"), m_bar);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(6, 0, 6, 2);
    // A stored value outside these ranges is clamped by the spin box when applySettings sets it.
    m_printLines->setRange(10, 300);
    m_printFontSize->setRange(5, 30);
    boxLayout->addWidget(new QLabel(QStringLiteral("Satir"), box));
    boxLayout->addWidget(m_printLines);
    boxLayout->addWidget(new QLabel(QStringLiteral("Font"), box));
    boxLayout->addWidget(m_printFontSize);
    m_bar->addWidget(box);
    addToolBar(Qt::TopToolBarArea, m_bar);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editor);
    layout->addWidget(m_findBar);
    m_findBar->hide();
    setCentralWidget(central);
    // The platform's Find key opens the find bar, which stays hidden until then.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, m_findBar, &TextFindBar::open);

    applySettings();
    setLines(output.lines);
}

// The raw lines are kept for saving and printing; only the editor gets the visibleText form, one
// shown line per report line.
void TFCikti::setLines(const QStringList& lines) {
    m_lines = lines;
    QStringList shown;
    shown.reserve(lines.size());
    for (const QString& line : lines)
        shown.append(TextPagePrint::visibleText(line));
    m_editor->setPlainText(shown.join(u'\n'));
}

void TFCikti::applySettings() {
    const TextPrintSettings s = TextPrintSettings::read(m_dm);
    m_editor->setFont(screenFont(s.screenFontName, s.screenFontSize.toInt()));
    m_printLines->setValue(s.windowsLines.toInt());
    m_printFontSize->setValue(s.windowsFontSize.toInt());
}

bool TFCikti::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    // Any key with Alt held is passed on untouched, so Alt+F4 and the like are not taken as F4.
    if (modifiers.testFlag(Qt::AltModifier))
        return false;
    // A key counts as handled even when its action fails or is cancelled.
    const auto run = [](auto step) {
        showingFailure(step)();
        return true;
    };
    switch (key) {
    case Qt::Key_F1:
        return run([this] { saveText(); });
    case Qt::Key_F2:
        return run([this] { chooseFont(); });
    case Qt::Key_F3:
        return run([this] { openText(); });
    case Qt::Key_F4:
        return run([this] { printWindows(); });
    case Qt::Key_F5:
        return run([this] { printRaw(); });
    case Qt::Key_F6:
        return run(
            [] { ShowMsg(QStringLiteral("Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz")); });
    case Qt::Key_F7:
        return run([this] { mail(false); });
    case Qt::Key_F8:
        return run([this] { openSettings(); });
    case Qt::Key_F9:
        close();
        return true;
    default:
        return false;
    }
}

void TFCikti::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event->key(), event->modifiers()))
        QMainWindow::keyPressEvent(event);
}

// For the editor, the answer is handleKey's own: true hides a function key from the editor, and
// false leaves ordinary keys such as arrows and copy to it.
bool TFCikti::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return handleKey(key->key(), key->modifiers());
    }
    // A double click on the bar compares the report's line count with the raw printer's page
    // length.
    if (watched == m_bar && event->type() == QEvent::MouseButtonDblClick) {
        showLineCount();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFCikti::saveText() {
    const QString path = TextFileDialog::chooseToSave(this, textFolder(m_dm));
    // Nothing is written when the dialog is cancelled or the user declines the confirmation.
    if (path.isEmpty() || !m_dm.messages().confirm(path + " " + QStringLiteral("Kaydedilsin mi ?")))
        return;
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file as
    // it was.
    QSaveFile file(path);
    // The lines are joined with newlines, end with one and are written as UTF-8; openText reverses
    // exactly this, so a saved report reopens with the same lines.
    const QByteArray text = (m_lines.join(u'\n') + u'\n').toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        m_dm.messages().showError(path + QStringLiteral(" Kaydedilemedi : ") + file.errorString());
}

void TFCikti::chooseFont() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, m_editor->font(), this, QString(),
                                            QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    if (!chosen)
        return;
    // The choice is stored as terminal parameters under kPrinter, as well as being applied to this
    // editor.
    m_dm.params().WriteTerminalParam(kPrinter, QStringLiteral("Ekran Çıktı Font Adı"), font.family());
    m_dm.params().WriteTerminalParam(kPrinter, QStringLiteral("Ekran Çıktı Font Büyüklüğü"),
                                     QString::number(font.pointSize()));
    m_editor->setFont(screenFont(font.family(), font.pointSize()));
}

void TFCikti::openText() {
    const QString path = TextFileDialog::chooseToOpen(this, textFolder(m_dm));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_dm.messages().showError(path + QStringLiteral(" Açılamadı : ") + file.errorString());
        return;
    }
    // Carriage returns are dropped and one trailing newline is cut, so "a\r\nb\r\n" gives the
    // lines "a" and "b".
    QString text = QString::fromUtf8(file.readAll());
    text.remove(u'\r');
    if (text.endsWith(u'\n'))
        text.chop(1);
    setLines(text.split(u'\n'));
}

void TFCikti::printWindows() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(printer);
}

void TFCikti::printOn(QPrinter& printer) {
    // With the print-from-editor setting, the shown text is printed as it looks in the editor.
    // Otherwise m_lines is paged using the spin boxes' line count and font size.
    if (TextPrintSettings::printFromEditor(m_dm)) {
        m_editor->document()->setMetaInformation(QTextDocument::DocumentTitle,
                                                 QStringLiteral("Ekrandan Yazıcıya"));
        printer.setDocName(QStringLiteral("Ekrandan Yazıcıya"));
        m_editor->print(&printer);
        return;
    }
    TextPageStyle style;
    // The font face comes from the settings, but its size and the page length come from this
    // window's spin boxes.
    style.fontName = TextPrintSettings::read(m_dm).windowsFontName;
    style.fontSize = m_printFontSize->value();
    style.linesPerPage = m_printLines->value();
    style.fixedPitch = TextPrintSettings::fixedPitch(m_dm);
    printer.setDocName(windowTitle());
    TextPagePrint::print(printer, m_lines, style, TextPrintSettings::landscapeLimit(m_dm), m_dm.messages());
}

void TFCikti::printRaw() {
    // Raw printing uses the header lines captured from the output when the window opened; openText
    // does not replace them.
    PrintRawText(m_dm, m_lines, m_firstHeader, m_secondHeader, QString());
}

void TFCikti::mail(bool withText) {
    QUrl url(QStringLiteral("mailto:"));
    if (withText) {
        // Encoded here, since a report's "%" or "&" would otherwise be read as the address's own.
        url.setQuery(QString::fromLatin1("subject=" + QUrl::toPercentEncoding(windowTitle()) + "&body=" +
                                         QUrl::toPercentEncoding(m_lines.join(QStringLiteral("\r\n")))));
    }
    if (!QDesktopServices::openUrl(url))
        m_dm.messages().showError(QStringLiteral("E-Posta programı açılamadı"));
}

void TFCikti::openSettings() {
    // applySettings is not called again after the dialog closes, so this window keeps its current
    // font and spin box values.
    TFPrnSetup setup(m_dm, this);
    setup.exec();
}

void TFCikti::showLineCount() {
    // The raw printer's lines per page; text that does not read as a number gives 0.
    const int rawLines = TextPrintSettings::read(m_dm).dosLines.toInt();
    m_dm.messages().showMsg(TextLineCount::message(int(m_lines.size()), rawLines));
}

} // namespace mirava
