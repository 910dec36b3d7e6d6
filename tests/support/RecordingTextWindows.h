#pragma once

#include "textreports/TextLayoutRun.h"
#include "textreports/TextOutputWindows.h"

#include <QList>
#include <QStringList>

namespace mirava::test {

// Stands in for the text report windows: keeps what was shown and answers the file and printer
// choices with what the test set; installed for its own lifetime.
class RecordingTextWindows : public TextOutputWindows {
public:
    RecordingTextWindows() { TextOutputWindows::setCurrent(this); }
    ~RecordingTextWindows() override { TextOutputWindows::setCurrent(nullptr); }

    void showText(const QString& caption, const TextReportOutput& output) override {
        captions.append(caption);
        shown.append(output);
    }
    QString chooseTextFile(const QString& folder) override {
        textFolders.append(folder);
        return textFile;
    }
    QString choosePrinter(const QStringList&, const QString&) override { return printer; }
    void editLayout(const QString& path) override { edited.append(path); }

    QStringList captions;
    QList<TextReportOutput> shown;
    QStringList textFolders;
    QStringList edited;
    QString textFile;
    QString printer;
};

} // namespace mirava::test
