/*
 * Checks the text-report dialogs: the screen and printer settings, the output-kind chooser, the
 * raw printer picker, opening a layout file, and the session that installs the GUI text windows.
 * Modal dialogs are driven with whenModalAppears, whose callback acts on the dialog once it shows
 * while the opening call blocks. TextOutputKind is set and read through static calls, so the
 * fixture resets it around every test.
 */
#include "core/GuiSession.h"
#include "support/DbTest.h"
#include "support/DesktopUrls.h"
#include "support/ModalAnswer.h"
#include "textreports/GuiTextOutputWindows.h"
#include "textreports/TFCikti.h"
#include "textreports/TFDosCikti.h"
#include "textreports/TFLCTuru.h"
#include "textreports/TFPrnSetup.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextOutputKind.h"
#include "textreports/TextPrintSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace mirava;
using namespace mirava::test;

namespace {

// Returns the first button whose text matches exactly, mnemonic ampersand included; otherwise it
// records a failure and returns null.
QAbstractButton* buttonNamed(QWidget& parent, const QString& text) {
    for (auto* button : parent.findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// The editable value boxes of a settings group, in their order.
QList<QComboBox*> boxesOf(QWidget& dialog, const QString& group) {
    for (auto* box : dialog.findChildren<QGroupBox*>()) {
        if (box->title() == group)
            return box->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly);
    }
    ADD_FAILURE() << "no group " << group.toStdString();
    return {};
}

class TextOutputDialogsTest : public DbTest {
protected:
    void SetUp() override {
        // Reset before the base set-up and again after tear-down, so a kind set by one test never
        // reaches another.
        TextOutputKind::reset();
        DbTest::SetUp();
    }
    void TearDown() override {
        DbTest::TearDown();
        TextOutputKind::reset();
    }
};

TEST_P(TextOutputDialogsTest, TheSettingsScreenWritesWhatIsFilledSetsTheKindAndRestylesTheOpenTextScreen) {
    // Kind 1 is expected to check the second radio button, 'Ekran II'; kinds count from 0.
    TextOutputKind::set(1);
    TextReportOutput output;
    output.lines = QStringList{QStringLiteral("Çıktı")};
    // An open text screen is needed to check that saving restyles it; it is deleted at the end.
    auto* screen = new TFCikti(dm(), QStringLiteral("GI101.rpr"), output);
    screen->show();
    TFPrnSetup setup(dm());
    EXPECT_EQ(setup.windowTitle(), "Ekran ve Yazici Ayarlari");
    const QList<QComboBox*> display = boxesOf(setup, "Ekran Ayarlari");
    const QList<QComboBox*> windows = boxesOf(setup, QStringLiteral("Windows Yazici Çiktisi"));
    const QList<QComboBox*> dos = boxesOf(setup, QStringLiteral("Dos Yazici Çiktisi"));
    ASSERT_EQ(display.size(), 2);
    ASSERT_EQ(windows.size(), 3);
    ASSERT_EQ(dos.size(), 3);
    // The open text screen has stored its own defaults already.
    EXPECT_EQ(display[0]->currentText(), "Courier");
    EXPECT_EQ(windows[2]->currentText(), "9");
    QStringList sizes;
    for (int i = 0; i < display[1]->count(); ++i)
        sizes.append(display[1]->itemText(i));
    EXPECT_EQ(sizes, QStringList({"7", "8", "9", "10", "11", "12", "14", "16"}));
    QStringList dosLines;
    for (int i = 0; i < dos[0]->count(); ++i)
        dosLines.append(dos[0]->itemText(i));
    EXPECT_EQ(dosLines, QStringList({"45", "47", "50", "52", "55", "57", "60"}));
    auto* kind = qobject_cast<QRadioButton*>(buttonNamed(setup, "Ekran II"));
    ASSERT_TRUE(kind);
    EXPECT_TRUE(kind->isChecked());

    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(setup.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/TFPrnSetup.png"));
    display[1]->setCurrentText("14");
    windows[0]->setCurrentText("60");
    // The blank font box is not written, so the read-back keeps 'Courier New'.
    windows[1]->setCurrentText("");
    dos[0]->setCurrentText("50");
    // Excel is the third kind, so the saved kind becomes 2.
    buttonNamed(setup, "Excel")->click();
    buttonNamed(setup, "&Kaydet")->click();

    EXPECT_EQ(setup.result(), QDialog::Accepted);
    // Drops cached parameters, so read() goes to the database.
    ClearParamCache();
    const TextPrintSettings saved = TextPrintSettings::read(dm());
    EXPECT_EQ(saved.screenFontSize, "14");
    EXPECT_EQ(saved.windowsLines, "60");
    EXPECT_EQ(saved.windowsFontName, "Courier New");
    EXPECT_EQ(saved.dosLines, "50");
    EXPECT_EQ(TextOutputKind::current(dm().params()), 2);
    // The chosen kind lasts while the program runs; the workstation's start-up kind stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME LIKE 'Listeden%' AND VALUESTR = '2'"), 0);
    // The open screen takes the new font size and line count without being reopened.
    EXPECT_EQ(screen->editor()->font().pointSize(), 14);
    EXPECT_EQ(screen->printLines()->value(), 60);
    delete screen;
}

TEST_P(TextOutputDialogsTest, TheListOutputChooserOpensOnTheCurrentKindAndReportingSetsIt) {
    TextOutputKind::set(3);
    QWidget owner;
    // Registered before choose() opens its modal dialog. The callback checks the list, picks item
    // 5 and then closes with Kapat.
    whenModalAppears(owner, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Çıktı Türünü Seçiniz"));
        auto* group = dialog.findChild<QGroupBox*>();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->title(), QStringLiteral("Çıktı Şekli"));
        QStringList items;
        QString checked;
        for (auto* item : group->findChildren<QRadioButton*>()) {
            items.append(item->text());
            if (item->isChecked())
                checked = item->text();
        }
        EXPECT_EQ(items,
                  QStringList({"&1-Ekran I", "&2-Ekran II", QStringLiteral("&3-Excel Çıktısı"),
                               "&4-Dosyaya Ekle", QStringLiteral("&5-Tasarımı Göster"), "&6-Fast Report 3"}));
        EXPECT_EQ(checked, "&4-Dosyaya Ekle");
        buttonNamed(dialog, QStringLiteral("&5-Tasarımı Göster"))->click();
        buttonNamed(dialog, "&Kapat")->click();
    });
    // Closing returns false and leaves the kind at 3, although another item was clicked.
    EXPECT_FALSE(TFLCTuru::choose(dm(), &owner));
    EXPECT_EQ(TextOutputKind::current(dm().params()), 3);

    whenModalAppears(owner, [](QDialog& dialog) {
        buttonNamed(dialog, QStringLiteral("&5-Tasarımı Göster"))->click();
        buttonNamed(dialog, "&Raporla")->click();
    });
    // Raporla accepts item 5, so the kind becomes 4.
    EXPECT_TRUE(TFLCTuru::choose(dm(), &owner));
    EXPECT_EQ(TextOutputKind::current(dm().params()), 4);
}

TEST_P(TextOutputDialogsTest, TheRawPrinterIsChosenOnThePrinterScreen) {
    GuiTextOutputWindows windows(dm());
    const QStringList printers{"EPSON LX-300", "HP LaserJet", "OKI 321"};
    QWidget owner;
    // The printer passed in is preselected. Yazdir returns the chosen name, and Vazgeç returns an
    // empty string.
    whenModalAppears(owner, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Yazici Seçimi"));
        EXPECT_TRUE(dialog.findChild<QLabel*>()->text() == QStringLiteral("Lütfen &Yaziciyi Seçiniz :"));
        auto* list = dialog.findChild<QComboBox*>();
        EXPECT_EQ(list->currentText(), "HP LaserJet");
        list->setCurrentText("OKI 321");
        buttonNamed(dialog, "Ya&zdir")->click();
    });
    EXPECT_EQ(windows.choosePrinter(printers, "HP LaserJet"), "OKI 321");
    whenModalAppears(owner, [](QDialog& dialog) { buttonNamed(dialog, QStringLiteral("&Vazgeç"))->click(); });
    EXPECT_EQ(windows.choosePrinter(printers, "HP LaserJet"), "");
}

TEST_P(TextOutputDialogsTest, ALayoutOpensInTheDesktopsEditor) {
    // Captures the file URLs handed to the desktop, so nothing is launched.
    DesktopUrls desktop(QStringLiteral("file"));
    GuiTextOutputWindows windows(dm());
    const QString path = dm().folder().subFolder("Tsr") + "TFUYELER.Lst";
    windows.editLayout(path);
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0].toLocalFile(), path);
}

TEST_P(TextOutputDialogsTest, TheSessionInstallsTheTextWindowsUntilItEnds) {
    {
        // The session installs GUI text windows as the current instance, and it is null again once
        // the session goes out of scope.
        GuiSession session(dm());
        EXPECT_TRUE(dynamic_cast<GuiTextOutputWindows*>(TextOutputWindows::current()));
    }
    EXPECT_EQ(TextOutputWindows::current(), nullptr);
}

MIRAVA_ON_BOTH_ENGINES(TextOutputDialogsTest);

} // namespace
