/*
 * Tests the text-report filter screen on a small member set: five members with distinct Turkish
 * first names, one shared surname, card numbers K-1 to K-5, and one entry visit each. The first
 * test fills two condition rows, extra SQL and a grouping field, runs the report into
 * RecordingTextWindows and checks the produced text. The other two tests use the definition page:
 * one saves a changed definition, the other checks that a protected page asks for a code first.
 * Answers to the screen's messages are queued in advance through the scripted message service.
 */
#include "textreports/TFFilitre.h"
#include "reports/ReportMenuCommands.h"
#include "support/DbTest.h"
#include "support/QStringPrinter.h"
#include "support/RecordingTextWindows.h"
#include "textreports/QueryValueBox.h"
#include "textreports/TextOutputKind.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

class TFFilitreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TextOutputKind::reset();
        ASSERT_TRUE(applyTables({"UYEKART", "UYEGELIS"}));
        const QStringList names{"Ayşe", "Çağrı", "Şükrü", "İpek", "Ömer"};
        for (int i = 1; i <= 5; ++i) {
            ASSERT_TRUE(
                dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO) VALUES (?, ?, 'Işık', ?)",
                              {i, names[i - 1], QString("K-%1").arg(i)}));
            // Visit dates run from 11 to 15 December 2026, one per member, written through the
            // engine's dialect date literal.
            ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, TIP) VALUES (?, " +
                                          dm().DB().dialect().dateLiteral(QDate(2026, 12, 10 + i)) +
                                          ", 'GIRIS')",
                                      {i}));
        }
    }
    // Sends one key press straight to the widget, synchronously, which is how the value editors
    // are stepped with Up and Down.
    static void press(QWidget* widget, Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
};

TEST_P(TFFilitreTest, TheScreenOffersTheLayoutsFieldsStepsThroughValuesAndRunsTheReport) {
    TFFilitre screen(dm(), "GI105.rpr");
    const TFFilitre::ConditionEditors& name = screen.conditionRows()[0];
    ASSERT_GE(name.field->findText("ADI"), 0);
    ASSERT_GE(name.field->findText("SONGELIS"), 0);
    EXPECT_LT(name.field->findText("#"), 0) << "row numbers are no field";
    name.field->setCurrentText("ADI");
    name.first->setText("Ç");
    press(name.first, Qt::Key_Down);
    EXPECT_EQ(name.first->text(), "Çağrı") << "Down steps to the next name of the data";
    name.last->setText("Şükrü");

    const TFFilitre::ConditionEditors& day = screen.conditionRows()[1];
    day.field->setCurrentText("SONGELIS");
    day.first->setText("17.12.2026");
    press(day.first, Qt::Key_Up);
    // Up steps the date one day back, and the note beside the editor names the weekday of the new
    // date.
    EXPECT_EQ(day.first->text(), "16.12.2026");
    EXPECT_EQ(day.note->text(), "Çarşamba");
    // Clearing the date leaves the name range as the only condition, which the report heading then
    // lists alone.
    day.first->clear();
    screen.extraConditions()->setText("AND U.KARTNO LIKE 'K-*'");
    screen.groupField()->setCurrentText("SOYADI");

    screen.resize(900, 600);
    screen.show();
    QApplication::processEvents();
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(screen.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/TFFilitre.png"));

    RecordingTextWindows windows;
    screen.outputKinds()->button(0)->setChecked(true);
    // The first output kind gives one text window, which RecordingTextWindows captures so its
    // lines can be read.
    screen.runReport();
    ASSERT_EQ(windows.shown.size(), 1);
    const QString text = windows.shown.first().lines.join('\n');
    EXPECT_TRUE(text.contains("ÜYE DEVAM DURUMLARI")) << text.toStdString();
    EXPECT_TRUE(text.contains(" Koşullar : ADI: Çağrı .. Şükrü")) << text.toStdString();
    // In Turkish order, Ömer falls between Çağrı and Şükrü while Ayşe comes before Çağrı, so only
    // Ayşe drops out.
    EXPECT_TRUE(text.contains("Ömer")) << text.toStdString();
    EXPECT_FALSE(text.contains("Ayşe")) << text.toStdString();
    // The extra condition keeps its * wildcard exactly as typed.
    EXPECT_TRUE(screen.EkSQL().contains("LIKE 'K-*'")) << screen.EkSQL().toStdString();
}

TEST_P(TFFilitreTest, TheDefinitionPageSavesAChangedDefinition) {
    TFFilitre screen(dm(), "F901.rpr");
    screen.pages()->setCurrentIndex(1);
    EXPECT_EQ(screen.pages()->currentIndex(), 1) << "an unprotected definition opens at once";
    QString text = screen.definitionText()->toPlainText();
    text.replace("ÖZEL RAPOR 1", "KART LİSTESİ");
    screen.definitionText()->setPlainText(text);
    messages().answerConfirm(ConfirmResult::Yes);
    screen.saveDefinition();
    EXPECT_TRUE(
        messages().texts(ScriptedMessageService::Info).contains("Yaptığınız Değişiklikler Kaydedildi."));
    // A new screen reads the definition back from storage, proving that the change was saved.
    EXPECT_TRUE(TFFilitre(dm(), "F901.rpr").definitionText()->toPlainText().contains("KART LİSTESİ"));
}

TEST_P(TFFilitreTest, AProtectedDefinitionPageWantsTheCounterCode) {
    // This parameter protects the reporting system's definition pages.
    ASSERT_TRUE(dm().params().WriteParam("Yetkilendirme", "Raporlama Sistemi Sifreli", "1"));
    TFFilitre screen(dm(), "F901.rpr");
    // The code typed at the prompt is rejected, so the page switch is undone and a not-authorized
    // notice is shown.
    messages().answerPrompt("123456");
    screen.pages()->setCurrentIndex(1);
    EXPECT_EQ(screen.pages()->currentIndex(), 0);
    EXPECT_TRUE(messages()
                    .texts(ScriptedMessageService::Info)
                    .contains("Yetkili Değilsiniz. Bu Modulu Kullanamazsınız..."));
}

MIRAVA_ON_BOTH_ENGINES(TFFilitreTest);

} // namespace
