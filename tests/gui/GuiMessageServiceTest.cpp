/*
 * Tests GuiMessageService by letting each call open its real modal dialog and answering that
 * dialog from a queued callback that runs inside the dialog's own event loop. The fixture's
 * answerNextModal queues the answer, counts the dialogs it actually reached, and rejects any
 * dialog the answer leaves open so that no test hangs. Parameterized suites check confirm and
 * confirm3 results and captions per language, the icon of each notice kind, which language codes
 * count as Turkish, text prompts, list choices, and the non-modal wait box. The translator is a
 * stub that changes only kQuestion, so the shown text tells whether translation was applied.
 */
#include "core/GuiMessageService.h"
#include "core/TFConfirmMsgForm.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QMouseEvent>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace mirava {
namespace {

// The only text the stub translator changes; every other text passes through, so a shown kQuestion
// versus kQuestionInEnglish reveals whether the service translated.
const QString kQuestion = QStringLiteral("Üye kartı silinecek. Emin misiniz ?");
const QString kQuestionInEnglish = QStringLiteral("The member card will be deleted. Are you sure?");

// Stub translator: kQuestion becomes its English form and anything else, such as prompt titles and
// labels, is returned as given.
QString translate(const QString& text) {
    return text == kQuestion ? kQuestionInEnglish : text;
}

// The lambda copies code, so the source keeps reporting the same value after the caller's string
// is gone.
GuiMessageService::LanguageSource fixedLanguage(const QString& code) {
    return [code] { return code; };
}

// Sorted, because the order of a button box depends on the platform's conventions.
QStringList captionsIn(const QWidget& dialog) {
    QStringList captions;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        captions << button->text();
    captions.sort();
    return captions;
}

// Takes the list by value, so an expected constant or brace list can be sorted to match
// captionsIn's sorted output without being changed itself.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Matches the full text including the '&' mnemonic marker; returns nullptr when no button matches,
// which the empty-list test reads as a disabled OK.
QPushButton* buttonCaptioned(const QWidget& dialog, const QString& caption) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

// A missing button is recorded as a non-fatal failure that lists the captions present; the click
// is then skipped, so the dialog stays open and answerNextModal rejects it.
void click(const QWidget& dialog, const QString& caption) {
    QPushButton* button = buttonCaptioned(dialog, caption);
    if (!button) {
        ADD_FAILURE() << "no button " << caption.toStdString() << " among "
                      << captionsIn(dialog).join(QLatin1Char(',')).toStdString();
        return;
    }
    button->click();
}

// Only a TFConfirmMsgForm exposes its message text; any other dialog gives an empty string, which
// then fails the text expectations.
QString shownText(const QDialog& dialog) {
    const auto* form = qobject_cast<const TFConfirmMsgForm*>(&dialog);
    return form ? form->messageText() : QString();
}

// A set of the current top-level widgets, so the wait-box test can subtract an earlier snapshot
// and see exactly which windows appeared.
QSet<QWidget*> topLevelSet() {
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return QSet<QWidget*>(widgets.begin(), widgets.end());
}

class GuiMessageServiceTest : public ::testing::Test {
protected:
    // A blocking dialog can only be answered from inside its own event loop, so the answer waits in
    // the queue until the dialog is up. An answer that leaves the dialog open is a failure, and the
    // dialog is then dismissed so the test cannot hang.
    void answerNextModal(std::function<void(QDialog&)> answer, int attemptsLeft = 20) {
        // A zero-delay single shot runs on the next event-loop pass. If the service's dialog is
        // not yet the active modal widget, the callback re-queues itself with one attempt fewer,
        // so the default 20 means up to 21 looks before failing.
        QTimer::singleShot(0, &m_owner, [this, answer = std::move(answer), attemptsLeft]() mutable {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (attemptsLeft > 0)
                    answerNextModal(std::move(answer), attemptsLeft - 1);
                else
                    ADD_FAILURE() << "no modal dialog appeared to be answered";
                return;
            }
            // Counted before the answer runs, so tests can require exactly one reached dialog per
            // service call even when the answer itself fails.
            ++m_answered;
            answer(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the answer left the dialog open";
                // Rejecting closes the dialog, so the blocking service call returns and the test
                // goes on to its expectations.
                dialog->reject();
            }
        });
    }

    void clickNext(const QString& caption) {
        answerNextModal([caption](QDialog& dialog) { click(dialog, caption); });
    }

    int answered() const { return m_answered; }

private:
    // Never reset within a test; multi-step tests take a value before each step and compare with
    // it afterwards.
    int m_answered = 0;
    // Answers still queued when a test ends go with it instead of answering the next test's dialog.
    QObject m_owner;
};

// --- Questions -------------------------------------------------------------------------------

struct ConfirmCase {
    // Used as the generated test name and by PrintTo.
    const char* name;
    QString language;
    // True runs confirm3, false runs the two-way confirm.
    bool threeWay;
    // Empty: the window is closed instead of answered.
    QString clicked;
    // Expected captions in any order; they are sorted before comparing.
    QStringList captions;
    // For two-way rows, confirm's bool is mapped to Yes or No before comparing with this.
    ConfirmResult expected;
};

// Makes gtest print the row's name instead of a byte dump when it shows a parameter.
void PrintTo(const ConfirmCase& row, std::ostream* out) {
    *out << row.name;
}

class GuiMessageServiceConfirmTest : public GuiMessageServiceTest,
                                     public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(GuiMessageServiceConfirmTest, AnswersWithTheClickedButtonInTheUsersLanguage) {
    const ConfirmCase& row = GetParam();
    GuiMessageService service(translate, fixedLanguage(row.language));
    QStringList captions;
    QString text;
    // The answer is queued before the blocking call, and the by-reference captures stay valid
    // because the call below does not return until the dialog is answered.
    answerNextModal([&](QDialog& dialog) {
        captions = captionsIn(dialog);
        text = shownText(dialog);
        if (row.clicked.isEmpty())
            dialog.close();
        else
            click(dialog, row.clicked);
    });

    // Cancel is only a starting value that both branches overwrite; mapping confirm's bool to
    // Yes/No lets one expected column serve both kinds.
    ConfirmResult result = ConfirmResult::Cancel;
    if (row.threeWay)
        result = service.confirm3(kQuestion);
    else
        result = service.confirm(kQuestion) ? ConfirmResult::Yes : ConfirmResult::No;

    EXPECT_EQ(answered(), 1);
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(captions, sorted(row.captions));
    // Only "tr" rows expect the untranslated question; every other row expects the stub's English
    // text.
    EXPECT_EQ(text, row.language == QLatin1String("tr") ? kQuestion : kQuestionInEnglish);
}

// Captions carry the '&' mnemonic marker, because QPushButton::text returns it.
const QStringList kTwoWayTr{QStringLiteral("&Evet"), QStringLiteral("&Hayır")};
const QStringList kTwoWayEn{QStringLiteral("&Yes"), QStringLiteral("&No")};
const QStringList kThreeWayTr{QStringLiteral("&Evet"), QStringLiteral("&Hayır"), QStringLiteral("&Vazgeç")};
const QStringList kThreeWayEn{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("&Cancel")};

// Closing the window counts as No for confirm and as Cancel for confirm3, as the two _closed rows
// require.
INSTANTIATE_TEST_SUITE_P(
    GuiMessageService, GuiMessageServiceConfirmTest,
    ::testing::Values(
        ConfirmCase{"confirm_tr_yes", "tr", false, "&Evet", kTwoWayTr, ConfirmResult::Yes},
        ConfirmCase{"confirm_tr_no", "tr", false, "&Hayır", kTwoWayTr, ConfirmResult::No},
        ConfirmCase{"confirm_tr_closed", "tr", false, {}, kTwoWayTr, ConfirmResult::No},
        ConfirmCase{"confirm_en_yes", "en", false, "&Yes", kTwoWayEn, ConfirmResult::Yes},
        ConfirmCase{"confirm_en_no", "en", false, "&No", kTwoWayEn, ConfirmResult::No},
        ConfirmCase{"confirm3_tr_yes", "tr", true, "&Evet", kThreeWayTr, ConfirmResult::Yes},
        ConfirmCase{"confirm3_tr_no", "tr", true, "&Hayır", kThreeWayTr, ConfirmResult::No},
        ConfirmCase{"confirm3_tr_cancel", "tr", true, "&Vazgeç", kThreeWayTr, ConfirmResult::Cancel},
        ConfirmCase{"confirm3_en_yes", "en", true, "&Yes", kThreeWayEn, ConfirmResult::Yes},
        ConfirmCase{"confirm3_en_no", "en", true, "&No", kThreeWayEn, ConfirmResult::No},
        ConfirmCase{"confirm3_en_cancel", "en", true, "&Cancel", kThreeWayEn, ConfirmResult::Cancel},
        ConfirmCase{"confirm3_en_closed", "en", true, {}, kThreeWayEn, ConfirmResult::Cancel}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// --- Notices ---------------------------------------------------------------------------------

struct NoticeCase {
    const char* name;
    // The member under test, called through (service.*row.show) with kQuestion.
    void (GuiMessageService::*show)(const QString&);
    // The standard style icon that the dialog's iconLabel must show.
    QStyle::StandardPixmap picture;
};

void PrintTo(const NoticeCase& row, std::ostream* out) {
    *out << row.name;
}

class GuiMessageServiceNoticeTest : public GuiMessageServiceTest,
                                    public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(GuiMessageServiceNoticeTest, ShowsItsKindWithOneOkButton) {
    const NoticeCase& row = GetParam();
    GuiMessageService service(translate, fixedLanguage(QStringLiteral("tr")));
    QStringList captions;
    bool rightPicture = false;
    answerNextModal([&](QDialog& dialog) {
        captions = captionsIn(dialog);
        // The icon is looked up by object name; if it is missing or empty, rightPicture stays
        // false and the test fails.
        const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("iconLabel"));
        if (picture && !picture->pixmap().isNull()) {
            const QPixmap shown = picture->pixmap();
            // The expected icon is rendered with the dialog's own style at the shown pixmap's
            // size, and both are compared as QImage contents.
            const QPixmap expected =
                dialog.style()->standardIcon(row.picture, nullptr, &dialog).pixmap(shown.size());
            rightPicture = shown.toImage() == expected.toImage();
        }
        // With the language fixed to "tr", the single button carries the Turkish OK caption.
        click(dialog, QStringLiteral("&Tamam"));
    });

    (service.*row.show)(kQuestion);

    EXPECT_EQ(answered(), 1);
    EXPECT_EQ(captions, QStringList{QStringLiteral("&Tamam")});
    EXPECT_TRUE(rightPicture);
}

INSTANTIATE_TEST_SUITE_P(
    GuiMessageService, GuiMessageServiceNoticeTest,
    ::testing::Values(NoticeCase{"message", &GuiMessageService::showMsg, QStyle::SP_MessageBoxInformation},
                      NoticeCase{"warning", &GuiMessageService::showWarning, QStyle::SP_MessageBoxWarning},
                      NoticeCase{"error", &GuiMessageService::showError, QStyle::SP_MessageBoxCritical}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// --- Which language counts as Turkish --------------------------------------------------------

struct LanguageCase {
    const char* name;
    // An empty function here (row no_source) means the service has no language source at all.
    GuiMessageService::LanguageSource source;
    bool turkish;
};

void PrintTo(const LanguageCase& row, std::ostream* out) {
    *out << row.name;
}

class GuiMessageServiceLanguageTest : public GuiMessageServiceTest,
                                      public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(GuiMessageServiceLanguageTest, DecidesCaptionsAndTranslation) {
    const LanguageCase& row = GetParam();
    QStringList translated;
    GuiMessageService service(
        [&](const QString& text) {
            translated << text;
            return translate(text);
        },
        row.source);
    QStringList captions;
    QString text;
    answerNextModal([&](QDialog& dialog) {
        captions = captionsIn(dialog);
        text = shownText(dialog);
        dialog.close();
    });

    service.showMsg(kQuestion);

    EXPECT_EQ(answered(), 1);
    EXPECT_EQ(captions, QStringList{row.turkish ? QStringLiteral("&Tamam") : QStringLiteral("&OK")});
    EXPECT_EQ(text, row.turkish ? kQuestion : kQuestionInEnglish);
    // Under Turkish the translator is never consulted; under any other language it sees only the
    // message text, exactly once.
    EXPECT_EQ(translated, row.turkish ? QStringList() : QStringList{kQuestion});
}

// From these rows: no source, an empty code or a blank code falls back to Turkish; case and
// surrounding spaces are ignored and a region suffix still counts; a lone "t" is not Turkish.
INSTANTIATE_TEST_SUITE_P(
    GuiMessageService, GuiMessageServiceLanguageTest,
    ::testing::Values(LanguageCase{"no_source", {}, true}, LanguageCase{"empty", fixedLanguage({}), true},
                      LanguageCase{"blank", fixedLanguage(QStringLiteral("  ")), true},
                      LanguageCase{"tr", fixedLanguage(QStringLiteral("tr")), true},
                      LanguageCase{"upper_TR", fixedLanguage(QStringLiteral("TR")), true},
                      LanguageCase{"padded_region", fixedLanguage(QStringLiteral(" tr_TR ")), true},
                      LanguageCase{"en", fixedLanguage(QStringLiteral("en")), false},
                      LanguageCase{"de", fixedLanguage(QStringLiteral("de")), false},
                      LanguageCase{"starts_like_tr", fixedLanguage(QStringLiteral("t")), false}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST_F(GuiMessageServiceTest, AsksTheLanguageAfreshForEveryMessage) {
    QString language = QStringLiteral("en");
    int asked = 0;
    // Counts every query of the language source, to show that each call asks again instead of
    // reusing an earlier answer.
    GuiMessageService service(translate, [&] {
        ++asked;
        return language;
    });
    QString value;
    int index = 0;
    const QStringList items{QStringLiteral("Fitness"), QStringLiteral("Sauna")};
    struct Step {
        const char* name;
        QString language;
        std::function<void()> call;
        QStringList captions;
        QString clicked;
    };
    // Languages alternate from step to step, so a language kept from the previous call would
    // produce the wrong captions.
    const QList<Step> steps{
        {"message", "en", [&] { service.showMsg(kQuestion); }, {"&OK"}, "&OK"},
        {"confirm", "tr", [&] { service.confirm(kQuestion); }, kTwoWayTr, "&Hayır"},
        {"confirm3", "en", [&] { service.confirm3(kQuestion); }, kThreeWayEn, "&Cancel"},
        {"prompt",
         "tr",
         [&] { service.promptText(QStringLiteral("Şifre"), QStringLiteral("Şifre:"), true, value); },
         {"&Tamam", "&Vazgeç"},
         "&Vazgeç"},
        {"choose",
         "en",
         [&] { service.choose(QStringLiteral("Salon"), items, index); },
         {"&OK", "&Cancel"},
         "&Cancel"},
        {"error", "tr", [&] { service.showError(kQuestion); }, {"&Tamam"}, "&Tamam"},
    };

    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        language = step.language;
        const int askedBefore = asked;
        const int answeredBefore = answered();
        QStringList captions;
        // Captures step by reference from the loop; this is sound because step.call() blocks until
        // the answer has run.
        answerNextModal([&](QDialog& dialog) {
            captions = captionsIn(dialog);
            click(dialog, step.clicked);
        });

        step.call();

        EXPECT_EQ(answered(), answeredBefore + 1);
        // Greater-than rather than equal: a call may ask more than once, and the test only
        // requires at least one fresh query per step.
        EXPECT_GT(asked, askedBefore);
        EXPECT_EQ(captions, sorted(step.captions));
    }
}

// --- One-line answers ------------------------------------------------------------------------

struct PromptCase {
    const char* name;
    QString language;
    // True is expected to give a Password echo mode, false a Normal one, as the rows pair them.
    bool secret;
    QLineEdit::EchoMode echo;
    QString ok;
    QString cancel;
};

void PrintTo(const PromptCase& row, std::ostream* out) {
    *out << row.name;
}

class GuiMessageServicePromptTest : public GuiMessageServiceTest,
                                    public ::testing::WithParamInterface<PromptCase> {};

TEST_P(GuiMessageServicePromptTest, OkReturnsWhatWasTyped) {
    const PromptCase& row = GetParam();
    GuiMessageService service(translate, fixedLanguage(row.language));
    QString title;
    QString labelText;
    QString prefilled;
    QLineEdit::EchoMode echo = QLineEdit::NoEcho;
    // The label is found as the edit's buddy, so the test also checks that the caption is linked
    // to the line edit.
    answerNextModal([&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* edit = dialog.findChild<QLineEdit*>();
        if (!edit) {
            ADD_FAILURE() << "no line edit";
            return;
        }
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy() == edit)
                labelText = label->text();
        }
        prefilled = edit->text();
        echo = edit->echoMode();
        edit->setText(QStringLiteral("Yeni Şifre 42"));
        click(dialog, row.ok);
    });
    // promptText must show this value in the edit beforehand and overwrite it only when OK is
    // pressed.
    QString value = QStringLiteral("eski");

    const bool accepted =
        service.promptText(QStringLiteral("Kasa Şifresi"), QStringLiteral("Şifre:"), row.secret, value);

    EXPECT_EQ(answered(), 1);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(value, QStringLiteral("Yeni Şifre 42"));
    EXPECT_EQ(title, QStringLiteral("Kasa Şifresi"));
    EXPECT_EQ(labelText, QStringLiteral("Şifre:"));
    EXPECT_EQ(prefilled, QStringLiteral("eski"));
    EXPECT_EQ(echo, row.echo);
}

TEST_P(GuiMessageServicePromptTest, CancelLeavesTheValueAlone) {
    const PromptCase& row = GetParam();
    GuiMessageService service(translate, fixedLanguage(row.language));
    // Each row runs both ways of dismissing, each against a fresh dialog and a fresh value.
    const std::pair<const char*, std::function<void(QDialog&)>> dismissals[] = {
        {"cancel button", [&](QDialog& dialog) { click(dialog, row.cancel); }},
        {"window closed", [](QDialog& dialog) { dialog.close(); }},
    };
    for (const auto& [name, dismiss] : dismissals) {
        SCOPED_TRACE(name);
        const int answeredBefore = answered();
        QStringList captions;
        answerNextModal([&](QDialog& dialog) {
            captions = captionsIn(dialog);
            // Text is typed before dismissing, so a value left at "eski" proves that typed text is
            // not written back on cancel.
            if (auto* edit = dialog.findChild<QLineEdit*>())
                edit->setText(QStringLiteral("yazıldı ama vazgeçildi"));
            dismiss(dialog);
        });
        QString value = QStringLiteral("eski");

        EXPECT_FALSE(
            service.promptText(QStringLiteral("Kasa Şifresi"), QStringLiteral("Şifre:"), row.secret, value));

        EXPECT_EQ(answered(), answeredBefore + 1);
        EXPECT_EQ(value, QStringLiteral("eski"));
        EXPECT_EQ(captions, sorted({row.ok, row.cancel}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    GuiMessageService, GuiMessageServicePromptTest,
    ::testing::Values(PromptCase{"secret_tr", "tr", true, QLineEdit::Password, "&Tamam", "&Vazgeç"},
                      PromptCase{"plain_tr", "tr", false, QLineEdit::Normal, "&Tamam", "&Vazgeç"},
                      PromptCase{"secret_en", "en", true, QLineEdit::Password, "&OK", "&Cancel"},
                      PromptCase{"plain_en", "en", false, QLineEdit::Normal, "&OK", "&Cancel"}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// --- List choices ----------------------------------------------------------------------------

const QStringList kRooms{QStringLiteral("Fitness Salonu"), QStringLiteral("Pilates"),
                         QStringLiteral("Yüzme Havuzu"), QStringLiteral("Sauna")};

// Item texts in row order.
QStringList itemsOf(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

struct PreselectCase {
    const char* name;
    // Index passed in; preselected is both the row expected to be current and the index expected
    // back.
    int given;
    int preselected;
};

void PrintTo(const PreselectCase& row, std::ostream* out) {
    *out << row.name;
}

class GuiMessageServiceChooseTest : public GuiMessageServiceTest,
                                    public ::testing::WithParamInterface<PreselectCase> {};

TEST_P(GuiMessageServiceChooseTest, PreselectsTheGivenRowAndReturnsItUnchanged) {
    const PreselectCase& row = GetParam();
    GuiMessageService service(translate, fixedLanguage(QStringLiteral("tr")));
    // -2 differs from every row and from -1, so a missing list widget fails the comparison.
    int current = -2;
    answerNextModal([&](QDialog& dialog) {
        if (auto* list = dialog.findChild<QListWidget*>())
            current = list->currentRow();
        click(dialog, QStringLiteral("&Tamam"));
    });
    int index = row.given;

    EXPECT_TRUE(service.choose(QStringLiteral("Salon"), kRooms, index));

    EXPECT_EQ(answered(), 1);
    EXPECT_EQ(current, row.preselected);
    EXPECT_EQ(index, row.preselected);
}

// Out-of-range indexes fall back to row 0: -1 and 4 (with four rooms) both give 0.
INSTANTIATE_TEST_SUITE_P(GuiMessageService, GuiMessageServiceChooseTest,
                         ::testing::Values(PreselectCase{"first", 0, 0}, PreselectCase{"middle", 2, 2},
                                           PreselectCase{"last", 3, 3}, PreselectCase{"negative", -1, 0},
                                           PreselectCase{"past_the_end", 4, 0}),
                         [](const ::testing::TestParamInfo<PreselectCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GuiMessageServiceTest, ChooseReturnsThePickedRow) {
    GuiMessageService service(translate, fixedLanguage(QStringLiteral("en")));
    QString title;
    QStringList shownItems;
    QStringList captions;
    answerNextModal([&](QDialog& dialog) {
        title = dialog.windowTitle();
        captions = captionsIn(dialog);
        auto* list = dialog.findChild<QListWidget*>();
        if (!list) {
            ADD_FAILURE() << "no list";
            return;
        }
        shownItems = itemsOf(*list);
        // A row different from the given index 1, so a returned 3 can only come from the
        // selection.
        list->setCurrentRow(3);
        click(dialog, QStringLiteral("&OK"));
    });
    int index = 1;

    EXPECT_TRUE(service.choose(QStringLiteral("Salon"), kRooms, index));

    EXPECT_EQ(answered(), 1);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(title, QStringLiteral("Salon"));
    EXPECT_EQ(shownItems, kRooms);
    EXPECT_EQ(captions, sorted({QStringLiteral("&OK"), QStringLiteral("&Cancel")}));
}

TEST_F(GuiMessageServiceTest, ChooseAcceptsADoubleClickedRow) {
    GuiMessageService service(translate, fixedLanguage(QStringLiteral("tr")));
    answerNextModal([&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        if (!list) {
            ADD_FAILURE() << "no list";
            return;
        }
        // Centre of row 2's rectangle, in viewport coordinates, as the mouse events below need.
        const QPoint at = list->visualItemRect(list->item(2)).center();
        // Press, release, double-click, release mirrors a real double click, sent straight to the
        // viewport; no button is clicked, so the double click alone must accept the dialog.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
    });
    int index = 0;

    EXPECT_TRUE(service.choose(QStringLiteral("Salon"), kRooms, index));

    EXPECT_EQ(answered(), 1);
    EXPECT_EQ(index, 2);
}

TEST_F(GuiMessageServiceTest, ChooseCancelledLeavesTheIndexAlone) {
    GuiMessageService service(translate, fixedLanguage(QStringLiteral("tr")));
    answerNextModal([&](QDialog& dialog) {
        // Moving the selection before cancelling shows that a cancelled choice discards the
        // selection.
        if (auto* list = dialog.findChild<QListWidget*>())
            list->setCurrentRow(0);
        click(dialog, QStringLiteral("&Vazgeç"));
    });
    int index = 2;

    EXPECT_FALSE(service.choose(QStringLiteral("Salon"), kRooms, index));

    EXPECT_EQ(answered(), 1);
    EXPECT_EQ(index, 2);
}

TEST_F(GuiMessageServiceTest, ChooseFromAnEmptyListCanOnlyBeCancelled) {
    GuiMessageService service(translate, fixedLanguage(QStringLiteral("tr")));
    bool okEnabled = true;
    answerNextModal([&](QDialog& dialog) {
        QPushButton* ok = buttonCaptioned(dialog, QStringLiteral("&Tamam"));
        // A missing OK button also counts as not enabled.
        okEnabled = ok && ok->isEnabled();
        click(dialog, QStringLiteral("&Vazgeç"));
    });
    int index = 1;

    EXPECT_FALSE(service.choose(QStringLiteral("Salon"), {}, index));

    EXPECT_EQ(answered(), 1);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(index, 1);
}

// --- The wait box ----------------------------------------------------------------------------

QStringList labelTexts(const QWidget& box) {
    QStringList texts;
    for (const QLabel* label : box.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST_F(GuiMessageServiceTest, WaitBoxIsOneBoxShowingTheLatestText) {
    QPointer<QWidget> box;
    {
        GuiMessageService service(translate, fixedLanguage(QStringLiteral("tr")));
        // Called with no box shown and before the snapshot, so nothing it creates is counted as an
        // added window.
        service.hideWait();
        const QSet<QWidget*> before = topLevelSet();

        service.showWait(QStringLiteral("Rapor hazırlanıyor"));
        service.showWait(QStringLiteral("Kayıtlar aktarılıyor"));

        // Two showWait calls must add exactly one top-level window; the second one only replaces
        // the text.
        const QList<QWidget*> added = (topLevelSet() - before).values();
        ASSERT_EQ(added.size(), 1);
        box = added.front();
        EXPECT_TRUE(box->isVisible());
        // The wait box is not modal, so it does not block the caller.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const QStringList texts = labelTexts(*box);
        EXPECT_TRUE(texts.contains(QStringLiteral("Lütfen Bekleyiniz...")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Kayıtlar aktarılıyor")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Rapor hazırlanıyor")));

        service.hideWait();
        EXPECT_FALSE(box->isVisible());

        // Showing again after hideWait must reuse the same widget: the QPointer stays valid and
        // still one window was added.
        service.showWait(QStringLiteral("Yedek alınıyor"));
        EXPECT_EQ((topLevelSet() - before).size(), 1);
        ASSERT_FALSE(box.isNull()) << "showing again replaced the box";
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(labelTexts(*box).contains(QStringLiteral("Yedek alınıyor")));
    }
    // QPointer becomes null when its widget is deleted, so this shows that destroying the service
    // deleted the box.
    EXPECT_TRUE(box.isNull());
}

} // namespace
} // namespace mirava
