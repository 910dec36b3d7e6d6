/*
 * Keeps a registry of screen factories and a table of open non-modal screens, both keyed by name
 * and held in function-local statics with the host area. ShowForm reuses or replaces the open
 * instance of a class, checks rights on the new screen's caption and lets a standard screen
 * prepare its data. It then either runs the screen modally and deletes it, or tracks it and
 * presents it. ShowModalForm and ShowSelectForm build a fresh screen owned by a unique_ptr for a
 * single modal run.
 */
#include "screens/ScreenOpener.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "screens/OpenRights.h"
#include "screens/TFStdDev.h"
#include "users/Rights.h"

#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace mirava {

namespace {
QPointer<QMdiArea>& host() {
    static QPointer<QMdiArea> area;
    return area;
}

// The two login class names are matched first, then standard screens, then dialogs.
OpenRights::Kind kindOf(const QString& className, QWidget* screen) {
    if (className == QLatin1String("TFLogin") || className == QLatin1String("TFLogin2"))
        return OpenRights::Kind::Login;
    if (qobject_cast<TFStdDev*>(screen))
        return OpenRights::Kind::Standard;
    if (qobject_cast<QDialog*>(screen))
        return OpenRights::Kind::Dialog;
    return OpenRights::Kind::Other;
}

bool allowed(TFSDM& dm, const QString& className, QWidget* screen, OpenRights::Route route, int mode) {
    // Rights are checked against the window title, so the caption must already be set by the
    // constructor or by prepare.
    return OpenRights::allowed(dm, screen->windowTitle(), route, kindOf(className, screen), mode);
}
} // namespace

QHash<QString, ScreenOpener::Factory>& ScreenOpener::factories() {
    static QHash<QString, Factory> map;
    return map;
}

QHash<QString, QPointer<QWidget>>& ScreenOpener::instances() {
    static QHash<QString, QPointer<QWidget>> map;
    return map;
}

void ScreenOpener::registerScreen(const QString& className, Factory factory) {
    factories().insert(className, std::move(factory));
}

bool ScreenOpener::isRegistered(const QString& className) {
    return factories().contains(className);
}

void ScreenOpener::setHost(QMdiArea* area) {
    host() = area;
}

QWidget* ScreenOpener::instance(const QString& className) {
    return instances().value(instanceName(className));
}

QString ScreenOpener::instanceName(const QString& className) {
    // Example: "TFUyeKart" upper-cases to "TFUYEKART" and loses its first character, giving
    // "FUYEKART"; every screen of a class shares this one key.
    return className.toUpper().mid(1);
}

QString ScreenOpener::tabCaption(const QString& caption) {
    const int dash = caption.indexOf('-');
    // Example: "Cari-" followed by 30 letters keeps "Cari" and mid(dash, 20), the dash plus the
    // next 19 letters; text before the dash is never cut.
    return dash < 0 ? caption : caption.left(dash) + caption.mid(dash, 20);
}

void ScreenOpener::recordCaption(TFSDM& dm, const QString& caption) {
    if (!dm.startup().recordFormCaptions)
        return;
    // readAll leaves the position at the end of the file, so a new caption is appended; a caption
    // already listed is not written twice.
    QFile file(dm.folder().filePath("Users.Cfg"));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text))
        return;
    const QStringList captions = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    if (!captions.contains(caption))
        file.write((caption + "\n").toUtf8());
}

void ScreenOpener::present(QWidget* screen) {
    if (host()) {
        QMdiSubWindow* window = host()->addSubWindow(screen);
        window->setWindowTitle(tabCaption(screen->windowTitle()));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->showMaximized();
        host()->setActiveSubWindow(window);
        return;
    }
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
}

QWidget* ScreenOpener::ShowForm(TFSDM& dm, const QString& className, int mode, int tag, bool modal,
                                const QString& filter, const Prepare& prepare) {
    const QString name = instanceName(className);
    QPointer<QWidget> existing = instances().value(name);
    // Reuse happens only for a non-modal open in MDI mode with a live instance: prepare, the mode
    // and the filter go to the open screen instead of a new one.
    if (!modal && dm.startup().mdiMode && existing) {
        if (prepare)
            prepare(*existing);
        if (auto* std = qobject_cast<TFStdDev*>(existing))
            std->reuse(mode, filter);
        QWidget* window = existing->parentWidget() && qobject_cast<QMdiSubWindow*>(existing->parentWidget())
                              ? existing->parentWidget()
                              : existing.data();
        window->showNormal();
        window->raise();
        if (host())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(window))
                host()->setActiveSubWindow(sub);
        return existing;
    }
    // The open screen closes the way a person closes it, asking about a row being edited; when the
    // person keeps it, it stays as it is and nothing new opens.
    if (existing && !existing->close()) {
        existing->raise();
        return nullptr;
    }
    // close() leaves the widget alive, at most until a deferred deletion, so it is deleted now
    // before the new screen takes its name.
    if (existing)
        delete existing.data();
    const auto factory = factories().value(className);
    if (!factory)
        return nullptr;
    QWidget* screen = factory(dm);
    screen->setObjectName(name);
    screen->setProperty("tag", tag);
    screen->setProperty("openFilter", filter);
    if (prepare)
        prepare(*screen);
    dm.ctx().updateBranchFilter();
    auto* std = qobject_cast<TFStdDev*>(screen);
    const QString caption = screen->windowTitle();
    // The warning text is built before the delete, while the caption can still be read.
    if (!allowed(dm, className, screen, OpenRights::Route::ShowForm, mode)) {
        const QString text = FormDeniedText(caption);
        delete screen;
        ShowWarning(text);
        return nullptr;
    }
    if (std) {
        QString warning;
        // A standard screen may refuse to open its data and give its reason in warning; an empty
        // warning refuses quietly.
        if (!std->prepareOpen(mode, filter, &warning)) {
            delete screen;
            if (!warning.isEmpty())
                ShowWarning(warning);
            return nullptr;
        }
    } else {
        recordCaption(dm, caption);
    }
    // Modal screens are deleted once they finish and are never tracked, so a modal ShowForm
    // returns null.
    if (modal) {
        if (std) {
            std->execModal();
        } else if (auto* dialog = qobject_cast<QDialog*>(screen)) {
            dialog->exec();
        }
        delete screen;
        return nullptr;
    }
    instances().insert(name, screen);
    present(screen);
    return screen;
}

int ScreenOpener::ShowModalForm(TFSDM& dm, const QString& className, int page) {
    // Ignores any open instance; returns 0 when the class is unregistered or refused, otherwise
    // the screen's own modal result.
    const auto factory = factories().value(className);
    if (!factory)
        return 0;
    std::unique_ptr<QWidget> screen(factory(dm));
    auto* std = qobject_cast<TFStdDev*>(screen.get());
    if (!allowed(dm, className, screen.get(), OpenRights::Route::ShowModalForm, page)) {
        ShowWarning(ModalFormDeniedText(screen->windowTitle()));
        return 0;
    }
    if (std) {
        std->AP = page;
        std->prepareOpen(page, {}, nullptr);
        return std->execModal();
    }
    auto* dialog = qobject_cast<QDialog*>(screen.get());
    return dialog ? dialog->exec() : 0;
}

SelectResult ScreenOpener::ShowSelectForm(TFSDM& dm, const QString& className, const QString& filter,
                                          const Prepare& prepare) {
    const auto factory = factories().value(className);
    if (!factory)
        return {};
    std::unique_ptr<QWidget> screen(factory(dm));
    auto* std = qobject_cast<TFStdDev*>(screen.get());
    // Only standard screens can choose a row; any other class gives code 0, which is not
    // kSelected.
    if (!std)
        return {};
    if (!allowed(dm, className, std, OpenRights::Route::ShowSelectForm, 0)) {
        ShowWarning(ModalFormDeniedText(std->caption()));
        return {};
    }
    if (prepare)
        prepare(*std);
    std->setSelectMode(true);
    std->AP = 0;
    // A blank filter becomes " 1=1 ", the header's default, so the condition handed on is never
    // empty.
    std->prepareOpen(0, filter.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : filter, nullptr);
    SelectResult result;
    result.code = std->execModal();
    // The key is read only when the screen ended with code 99 (kSelected).
    if (result.chosen())
        result.key = std->chosenKey();
    return result;
}

} // namespace mirava
