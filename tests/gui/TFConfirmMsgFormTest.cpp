/*
 * Exercises the message and confirmation dialog from the outside, reaching its parts only through
 * object names ("messageView", "titleLabel", "iconLabel", "copyButton") and through the push
 * buttons among its children. Each test builds a form from a kind, a text and a flag choosing
 * Turkish or English captions. The translation tests also pass a translator callback. The tests
 * then check the window, the buttons, the result left in confirmResult(), or the size the form
 * takes on its screen. Tests that read geometry or text layout show the form first, and most of
 * them call processEvents() so pending layout has run.
 */
#include "core/TFConfirmMsgForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace mirava {
namespace {

using Kind = TFConfirmMsgForm::Kind;

QTextEdit* messageView(const TFConfirmMsgForm& form) {
    return form.findChild<QTextEdit*>(QStringLiteral("messageView"));
}

// Returns every QPushButton below the form in Qt's child order, and the caption tests rely on that
// order. The copy control is a QToolButton, so it is left out.
QList<QPushButton*> answerButtons(const TFConfirmMsgForm& form) {
    return form.findChildren<QPushButton*>();
}

QStringList captionsOf(const QList<QPushButton*>& buttons) {
    QStringList captions;
    for (const QPushButton* button : buttons)
        captions << button->text();
    return captions;
}

// The usable area of the screen the form is on; the width and height caps checked below are
// measured from this rectangle.
QRect screenArea(const TFConfirmMsgForm& form) {
    return form.screen()->availableGeometry();
}

// Builds count numbered lines joined by single newlines, so repeatedLines(5) gives five paragraphs
// and no trailing empty one.
QString repeatedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Satır %1: seans kaydı güncellendi.").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// Key events go to the focus widget, so Escape is sent to it when a child such as a button has
// focus, and to the form otherwise. sendEvent delivers it synchronously, so visibility can be
// checked right after.
void pressEscape(TFConfirmMsgForm& form) {
    QWidget* target = form.focusWidget() ? form.focusWidget() : &form;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST(TFConfirmMsgFormTest, ShowsTurkishQuestionAsTheProgramsMessageScreen) {
    const QString text =
        QStringLiteral("Üye kartı silinecek.\nBağlı sözleşmeler de silinir.\nEmin misiniz ?");
    TFConfirmMsgForm form(Kind::Confirmation, text, true);
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Message"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(),
              QStringLiteral("Mirava SPA Message"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
    QTextEdit* view = messageView(form);
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(view->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_EQ(view->toPlainText(), text);
    // A maximum of zero means the view was sized to hold all three lines, with nothing left to
    // scroll.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);

    const QDir folder(QStringLiteral(MIRAVA_SCREENSHOT_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("TFConfirmMsgForm_confirm.png"));
    // Removing an older shot first makes the size check prove that this run wrote the file.
    QFile::remove(path);
    ASSERT_TRUE(form.grab().save(path));
    EXPECT_GT(QFileInfo(path).size(), 0);
}

// \r\n, a lone \r and \n each count as one break, so the four words become four lines and four
// document blocks, with no empty block left by the \r\n pair.
TEST(TFConfirmMsgFormTest, KeepsTheLineBreaksWhateverTheirSpelling) {
    TFConfirmMsgForm form(Kind::Information, QStringLiteral("Bir\r\nİki\rÜç\nDört"), true);

    EXPECT_EQ(form.messageText(), QStringLiteral("Bir\nİki\nÜç\nDört"));
    EXPECT_EQ(messageView(form)->document()->blockCount(), 4);
}

// One button of a kind: the caption as created, with & marking the mnemonic letter, and the result
// the form stores when that button is clicked.
struct Answer {
    QString caption;
    ConfirmResult result;
};

// One parameter row: the kind and language passed to the form, its buttons in on-screen order, the
// result that Escape or closing the window leaves, and the standard style icon the form should
// show.
struct KindCase {
    const char* name;
    Kind kind;
    bool turkish;
    QList<Answer> answers;
    ConfirmResult dismissed;
    QStyle::StandardPixmap picture;
};

// Lets gtest print a failing parameter by its row name instead of a byte dump of the struct.
void PrintTo(const KindCase& row, std::ostream* out) {
    *out << row.name;
}

class TFConfirmMsgFormKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(TFConfirmMsgFormKindTest, OffersTheKindsButtonsWithTheFirstAsDefault) {
    const KindCase& row = GetParam();
    TFConfirmMsgForm form(row.kind, QStringLiteral("İşlem tamamlandı."), row.turkish);

    QStringList expected;
    for (const Answer& answer : row.answers)
        expected << answer.caption;
    const QList<QPushButton*> buttons = answerButtons(form);
    // Comparing whole lists checks both which captions exist and their order.
    EXPECT_EQ(captionsOf(buttons), expected);
    // Guards front() below against an empty list.
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_TRUE(buttons.front()->isDefault());
}

TEST_P(TFConfirmMsgFormKindTest, ShowsTheStylesPictureOfTheKind) {
    const KindCase& row = GetParam();
    TFConfirmMsgForm form(row.kind, QStringLiteral("İşlem tamamlandı."), row.turkish);

    const QPixmap shown = form.findChild<QLabel*>(QStringLiteral("iconLabel"))->pixmap();
    ASSERT_FALSE(shown.isNull());
    // The expected picture is drawn from the same style at the size actually shown, so the two
    // images can compare pixel for pixel whatever icon size the style picks.
    const QPixmap expected = form.style()->standardIcon(row.picture, nullptr, &form).pixmap(shown.size());
    EXPECT_EQ(shown.toImage(), expected.toImage());
}

TEST_P(TFConfirmMsgFormKindTest, EachButtonClosesWithItsResult) {
    const KindCase& row = GetParam();
    for (const Answer& answer : row.answers) {
        SCOPED_TRACE(answer.caption.toStdString());
        // A fresh form is needed for each answer, because a click closes the form and fixes its
        // result.
        TFConfirmMsgForm form(row.kind, QStringLiteral("İşlem tamamlandı."), row.turkish);
        form.show();
        QPushButton* button = nullptr;
        // The scan keeps the last match; captions within one row are distinct, so at most one
        // button matches.
        for (QPushButton* candidate : answerButtons(form)) {
            if (candidate->text() == answer.caption)
                button = candidate;
        }
        // ASSERT stops the whole test, not only this answer, when a caption is missing.
        ASSERT_NE(button, nullptr);

        button->click();

        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.confirmResult(), answer.result);
    }
}

TEST_P(TFConfirmMsgFormKindTest, EscapeAndClosingTheWindowDismiss) {
    const KindCase& row = GetParam();
    // Both ways of dismissing share one loop; the capture-free lambda converts to the same
    // function-pointer type as pressEscape.
    const std::pair<const char*, void (*)(TFConfirmMsgForm&)> dismissals[] = {
        {"escape", pressEscape},
        {"close", [](TFConfirmMsgForm& form) { form.close(); }},
    };
    for (const auto& [name, dismiss] : dismissals) {
        SCOPED_TRACE(name);
        TFConfirmMsgForm form(row.kind, QStringLiteral("İşlem tamamlandı."), row.turkish);
        form.show();

        dismiss(form);

        EXPECT_FALSE(form.isVisible());
        // Per the rows below, single-button kinds report Yes when dismissed, Confirmation reports
        // No, and ThreeWayConfirmation reports Cancel.
        EXPECT_EQ(form.confirmResult(), row.dismissed);
    }
}

// Seven rows cover every kind, and both languages for the two question kinds. Each name becomes a
// test name, so names must stay unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TFConfirmMsgFormKindTest,
                         ::testing::Values(KindCase{"information_tr",
                                                    Kind::Information,
                                                    true,
                                                    {{QStringLiteral("&Tamam"), ConfirmResult::Yes}},
                                                    ConfirmResult::Yes,
                                                    QStyle::SP_MessageBoxInformation},
                                           KindCase{"warning_en",
                                                    Kind::Warning,
                                                    false,
                                                    {{QStringLiteral("&OK"), ConfirmResult::Yes}},
                                                    ConfirmResult::Yes,
                                                    QStyle::SP_MessageBoxWarning},
                                           KindCase{"error_tr",
                                                    Kind::Error,
                                                    true,
                                                    {{QStringLiteral("&Tamam"), ConfirmResult::Yes}},
                                                    ConfirmResult::Yes,
                                                    QStyle::SP_MessageBoxCritical},
                                           KindCase{"confirm_tr",
                                                    Kind::Confirmation,
                                                    true,
                                                    {{QStringLiteral("&Evet"), ConfirmResult::Yes},
                                                     {QStringLiteral("&Hayır"), ConfirmResult::No}},
                                                    ConfirmResult::No,
                                                    QStyle::SP_MessageBoxQuestion},
                                           KindCase{"confirm_en",
                                                    Kind::Confirmation,
                                                    false,
                                                    {{QStringLiteral("&Yes"), ConfirmResult::Yes},
                                                     {QStringLiteral("&No"), ConfirmResult::No}},
                                                    ConfirmResult::No,
                                                    QStyle::SP_MessageBoxQuestion},
                                           KindCase{"threeway_tr",
                                                    Kind::ThreeWayConfirmation,
                                                    true,
                                                    {{QStringLiteral("&Evet"), ConfirmResult::Yes},
                                                     {QStringLiteral("&Hayır"), ConfirmResult::No},
                                                     {QStringLiteral("&Vazgeç"), ConfirmResult::Cancel}},
                                                    ConfirmResult::Cancel,
                                                    QStyle::SP_MessageBoxQuestion},
                                           KindCase{"threeway_en",
                                                    Kind::ThreeWayConfirmation,
                                                    false,
                                                    {{QStringLiteral("&Yes"), ConfirmResult::Yes},
                                                     {QStringLiteral("&No"), ConfirmResult::No},
                                                     {QStringLiteral("&Cancel"), ConfirmResult::Cancel}},
                                                    ConfirmResult::Cancel,
                                                    QStyle::SP_MessageBoxQuestion}),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TFConfirmMsgFormTest, ShortTextKeepsTheMinimumWidth) {
    TFConfirmMsgForm form(Kind::Information, QStringLiteral("Kaydedildi."), true);
    form.show();

    // A one-word message is narrower than the floor, so the width stays at the 450 px minimum.
    EXPECT_EQ(form.width(), 450);
}

TEST(TFConfirmMsgFormTest, WidensToKeepTheLongestLineOnOneLine) {
    // This empty form only serves to read the message view's font metrics before the real form is
    // built.
    TFConfirmMsgForm probe(Kind::Information, QString(), true);
    const QFontMetrics metrics = messageView(probe)->fontMetrics();
    QString line = QStringLiteral("Ödeme");
    // Adds words until the line is at least 420 px wide; the test expects a line this wide to push
    // the form past its 450 px minimum.
    while (metrics.horizontalAdvance(line) < 420)
        line += QStringLiteral(" planı");
    // The line plus 150 px must stay under the cap of screen width minus 100. Otherwise this test
    // would run into the capped case tested next. On a 1920 px wide area the cap is 1820.
    ASSERT_LT(metrics.horizontalAdvance(line) + 150, screenArea(probe).width() - 100);

    // The short first line makes the long line the last block, which lastBlock() reads below.
    TFConfirmMsgForm form(Kind::Information, QStringLiteral("Kısa satır\n") + line, true);
    form.show();
    QApplication::processEvents();

    EXPECT_GT(form.width(), 450);
    EXPECT_LT(form.width(), screenArea(form).width() - 100);
    const QTextBlock longest = messageView(form)->document()->lastBlock();
    // A single layout line means the widened form kept the long line unwrapped.
    EXPECT_EQ(longest.layout()->lineCount(), 1);
}

TEST(TFConfirmMsgFormTest, VeryLongLineIsCappedAtTheScreenWidthAndWrapped) {
    // Twenty-eight characters repeated sixty times give 1680 characters, far wider than the cap.
    const QString line = QStringLiteral("Sözleşme yenileme bildirimi ").repeated(60);
    TFConfirmMsgForm form(Kind::Warning, line, true);
    form.show();
    QApplication::processEvents();

    // The width stops exactly at the screen width minus 100, for example 1820 px on a 1920 px wide
    // area.
    EXPECT_EQ(form.width(), screenArea(form).width() - 100);
    EXPECT_GT(messageView(form)->document()->firstBlock().layout()->lineCount(), 1);
    // The text wraps into several lines, yet the height grows to show them all, so nothing
    // scrolls.
    EXPECT_EQ(messageView(form)->verticalScrollBar()->maximum(), 0);
}

TEST(TFConfirmMsgFormTest, GrowsByOneTextLinePerMessageLine) {
    TFConfirmMsgForm five(Kind::Information, repeatedLines(5), true);
    TFConfirmMsgForm ten(Kind::Information, repeatedLines(10), true);
    five.show();
    ten.show();
    QApplication::processEvents();

    // The height of one laid-out line of the last block, rounded to whole pixels as widget heights
    // are.
    const int lineHeight = qRound(messageView(ten)->document()->lastBlock().layout()->lineAt(0).height());
    // Ten lines against five must differ by exactly five line heights, so every other part of the
    // form keeps its size.
    EXPECT_EQ(ten.height() - five.height(), 5 * lineHeight);
    EXPECT_EQ(messageView(ten)->verticalScrollBar()->maximum(), 0);
}

TEST(TFConfirmMsgFormTest, ScrollsWhenTallerThanTheScreen) {
    // Three hundred lines are taller than the screen allows, so the form stops at screen height
    // minus 100 and the view scrolls instead.
    TFConfirmMsgForm form(Kind::Error, repeatedLines(300), true);
    form.show();
    QApplication::processEvents();

    EXPECT_LE(form.height(), screenArea(form).height() - 100);
    EXPECT_GT(messageView(form)->verticalScrollBar()->maximum(), 0);
}

TEST(TFConfirmMsgFormTest, CopyButtonPutsTheMessageOnTheClipboard) {
    const QString text = QStringLiteral("Randevu iptal edildi.\nÜcret iade edilecek.");
    // Seeding the clipboard with other text proves that the click replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
    TFConfirmMsgForm form(Kind::Information, text, true);
    form.show();
    auto* copy = form.findChild<QToolButton*>(QStringLiteral("copyButton"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Kopyala"));

    copy->click();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // Copying leaves the dialog open.
    EXPECT_TRUE(form.isVisible());
}

// One translation row: the language flag, what the translator returns, and whether that result
// should replace the original.
struct TranslationCase {
    const char* name;
    bool turkish;
    QString translation;
    bool showsTranslation;
};

void PrintTo(const TranslationCase& row, std::ostream* out) {
    *out << row.name;
}

class TFConfirmMsgFormTranslationTest : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(TFConfirmMsgFormTranslationTest, ShowsOnlyAUsefulTranslation) {
    const TranslationCase& row = GetParam();
    const QString original = QStringLiteral("Üye kartı silinecek.");
    QStringList asked;
    // Records every text the form asks it to translate and answers with the row's fixed result.
    const auto translator = [&](const QString& text) {
        asked << text;
        return row.translation;
    };

    TFConfirmMsgForm form(Kind::Confirmation, original, row.turkish, translator);

    // The translation is shown only for an English form, and only when it is neither blank nor the
    // same as the original.
    const QString expected = row.showsTranslation ? row.translation : original;
    EXPECT_EQ(messageView(form)->toPlainText(), expected);
    EXPECT_EQ(form.messageText(), expected);
    // A Turkish form never calls the translator; an English form calls it exactly once, with the
    // untouched original.
    EXPECT_EQ(asked, row.turkish ? QStringList() : QStringList{original});
}

// "blank" and "empty" fall back to the original. "unchanged" returns the original itself.
// "turkish" shows the original even though the translation differs.
INSTANTIATE_TEST_SUITE_P(
    Translations, TFConfirmMsgFormTranslationTest,
    ::testing::Values(
        TranslationCase{"different", false, QStringLiteral("Member card will be deleted."), true},
        TranslationCase{"blank", false, QStringLiteral("  \n "), false},
        TranslationCase{"empty", false, QString(), false},
        TranslationCase{"unchanged", false, QStringLiteral("Üye kartı silinecek."), false},
        TranslationCase{"turkish", true, QStringLiteral("Member card will be deleted."), false}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mirava
