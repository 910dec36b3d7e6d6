/*
 * Tests the file-copy and translation helpers against a data module made current over a temporary
 * directory, with a scripted message service capturing what the routines report. The fixture's
 * write and read helpers address files by name inside that directory, and read gives an empty
 * array when the file cannot be opened.
 */
#include "datamodule/FileRoutines.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "support/ScriptedMessageService.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;
using namespace mirava::test;

namespace {

class FileRoutinesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TFSDM dm{dir.path()};
    ScriptedMessageService messages;
    // Makes this data module current and routes its messages to the scripted service, which the
    // copy test then inspects.
    void SetUp() override {
        dm.makeCurrent();
        dm.setMessages(&messages);
    }
    void write(const QString& name, const QByteArray& data) {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray read(const QString& name) {
        QFile f(dir.path() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FileRoutinesTest, CopyReplacesAnOlderCopyAndReportsAMissingSource) {
    write("a.txt", "yeni");
    write("b.txt", "eski");
    EXPECT_TRUE(CopyFileTo(dir.path() + "/a.txt", dir.path() + "/b.txt"));
    EXPECT_EQ(read("b.txt"), "yeni");
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_FALSE(CopyFileTo(dir.path() + "/yok.txt", dir.path() + "/c.txt"));
    ASSERT_EQ(messages.texts(ScriptedMessageService::Error).size(), 1);
    EXPECT_TRUE(messages.texts(ScriptedMessageService::Error)[0].contains("yok.txt"));
}

TEST_F(FileRoutinesTest, FormattedTranslationTranslatesTheFormatBeforeFillingIt) {
    // The translator knows only the Turkish format string and answers an empty string for anything
    // else.
    dm.translator = [](const QString& text, int) {
        return text == "%1 kayıt silindi" ? QStringLiteral("%1 records deleted") : QString();
    };
    // The format is looked up before filling: "%1 kayıt silindi" matches, and then "3" fills %1.
    // Filling first would look up "3 kayıt silindi", which the translator does not know.
    EXPECT_EQ(TranslateFormat("%1 kayıt silindi", {"3"}), "3 records deleted");
    // A text the dictionary does not know stays itself.
    EXPECT_EQ(TranslateFormat("%1 / %2", {"a", "b"}), "a / b");
}

} // namespace
