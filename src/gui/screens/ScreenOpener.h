#pragma once

#include "screens/SelectResult.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;

namespace mirava {

class TFSDM;

// Opens every screen of the program by its class name: creates it (or brings an open one forward),
// hands it its opening mode and filter, and asks the user's rights first. Non-modal screens become
// tabbed sub-windows of the main window.
class ScreenOpener {
public:
    using Factory = std::function<QWidget*(TFSDM&)>;
    // Hands the opened screen what its opener wants it to start on, before it opens its data.
    using Prepare = std::function<void(QWidget&)>;

    static void registerScreen(const QString& className, Factory factory);
    static bool isRegistered(const QString& className);
    // Where non-modal screens live; without a host they are top-level windows.
    static void setHost(QMdiArea* host);
    // The open instance of a class, if any.
    static QWidget* instance(const QString& className);
    // "TFUyeKart" → "FUYEKART".
    static QString instanceName(const QString& className);
    // The caption of a window tab: "A-B" shows as "A" followed by up to 20 characters from the "-".
    static QString tabCaption(const QString& caption);

    // Mode -1 new row, 0 list, 1 card (on the row of `filter`), 2 detail. Null when refused.
    static QWidget* ShowForm(TFSDM& dm, const QString& className, int mode = 0, int tag = 0,
                             bool modal = false, const QString& filter = {}, const Prepare& prepare = {});
    static int ShowModalForm(TFSDM& dm, const QString& className, int page = 0);
    static SelectResult ShowSelectForm(TFSDM& dm, const QString& className,
                                       const QString& filter = QStringLiteral(" 1=1 "),
                                       const Prepare& prepare = {});

    // Adds a caption to "Users.Cfg" (when captions are being recorded), so rights can be granted on it.
    static void recordCaption(TFSDM& dm, const QString& caption);

private:
    static QHash<QString, Factory>& factories();
    static QHash<QString, QPointer<QWidget>>& instances();
    static void present(QWidget* screen);
};

} // namespace mirava
