/*
 * Checks UnhandledErrors for each kind of escaped exception: the text it gives, what it shows
 * through the message service and what it writes to the error log. loggedMessages reads back every
 * value from every section of the log.
 */
#include "datamodule/UnhandledErrors.h"
#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "foundation/IniFile.h"
#include "foundation/MiravaError.h"
#include "support/ScriptedMessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mirava;
using namespace mirava::test;

namespace {

QStringList loggedMessages(const TFSDM& dm) {
    IniFile log(dm.errorLog().filePath());
    log.load();
    QStringList values;
    for (const QString& section : log.sections())
        for (const QString& key : log.keys(section))
            values.append(log.value(section, key));
    return values;
}

// A MiravaError and a std::runtime_error show their own text. Any other thrown value shows
// "Bilinmeyen hata". TDDAbort gives empty text and is neither shown nor logged.
TEST(UnhandledErrors, EveryEscapedErrorIsShownAndLoggedButASilentAbort) {
    const struct {
        const char* name;
        std::exception_ptr error;
        QString text;
    } cases[] = {
        {"rule", std::make_exception_ptr(MiravaError("Kayıt yapılamadı : kilitli")),
         "Kayıt yapılamadı : kilitli"},
        {"library", std::make_exception_ptr(std::runtime_error("bad_alloc?")), "bad_alloc?"},
        {"anything", std::make_exception_ptr(42), "Bilinmeyen hata"},
        {"silent abort", std::make_exception_ptr(TDDAbort()), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new home folder, so the error log starts empty and holds only that
        // case's entry.
        QTemporaryDir home;
        TFSDM dm(home.path());
        ScriptedMessageService messages;
        dm.setMessages(&messages);
        dm.ctx().User = "AYSE";
        EXPECT_EQ(UnhandledErrors::text(c.error), c.text);
        UnhandledErrors::report(dm, c.error);
        const QStringList expected = c.text.isEmpty() ? QStringList() : QStringList{c.text};
        EXPECT_EQ(messages.texts(ScriptedMessageService::Error), expected);
        EXPECT_EQ(loggedMessages(dm), expected);
    }
}

} // namespace
