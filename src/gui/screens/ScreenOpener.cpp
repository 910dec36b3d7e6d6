#include "screens/ScreenOpener.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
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

bool allowed(TFSDM& dm, const QString& caption, QChar digit) {
    // Before anyone logs in there are no rights to apply (the start-up screens).
    return dm.ctx().User.isEmpty() || HasRight(dm.ctx().UserG, caption, digit);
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
    return className.toUpper().mid(1);
}

QString ScreenOpener::tabCaption(const QString& caption) {
    const int dash = caption.indexOf('-');
    return dash < 0 ? caption : caption.left(dash) + caption.mid(dash, 20);
}

void ScreenOpener::recordCaption(TFSDM& dm, const QString& caption) {
    if (!dm.startup().recordFormCaptions)
        return;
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
                                const QString& filter) {
    const QString name = instanceName(className);
    QPointer<QWidget> existing = instances().value(name);
    if (!modal && dm.startup().mdiMode && existing) {
        if (auto* std = qobject_cast<TFStdDev*>(existing);
            std && std->property("openFilter").toString() != filter) {
            std->setProperty("openFilter", filter);
            std->reopenWithFilter(filter);
        }
        if (auto* std = qobject_cast<TFStdDev*>(existing); std && mode == 1)
            std->tDBG().edit();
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
    if (existing)
        delete existing.data();
    const auto factory = factories().value(className);
    if (!factory)
        return nullptr;
    QWidget* screen = factory(dm);
    screen->setObjectName(name);
    screen->setProperty("tag", tag);
    screen->setProperty("openFilter", filter);
    dm.ctx().updateBranchFilter();
    auto* std = qobject_cast<TFStdDev*>(screen);
    const QString caption = screen->windowTitle();
    const bool rightOk = std ? allowed(dm, caption, mode == 0 ? QChar('1') : QChar('3')) ||
                                   (mode != 0 && allowed(dm, caption, QChar('5')))
                             : className == QLatin1String("TFLogin") || allowed(dm, caption, QChar('3'));
    if (!rightOk) {
        const QString text = FormDeniedText(caption);
        delete screen;
        ShowWarning(text);
        return nullptr;
    }
    if (std) {
        QString warning;
        if (!std->prepareOpen(mode, filter, &warning)) {
            delete screen;
            if (!warning.isEmpty())
                ShowWarning(warning);
            return nullptr;
        }
    } else {
        recordCaption(dm, caption);
    }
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
    const auto factory = factories().value(className);
    if (!factory)
        return 0;
    std::unique_ptr<QWidget> screen(factory(dm));
    auto* std = qobject_cast<TFStdDev*>(screen.get());
    const QString caption = screen->windowTitle();
    if (std && !allowed(dm, caption, page == 0 ? QChar('1') : QChar('3'))) {
        ShowWarning(ModalFormDeniedText(caption));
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

int ScreenOpener::ShowSelectForm(TFSDM& dm, const QString& className, const QString& filter) {
    const auto factory = factories().value(className);
    if (!factory)
        return 0;
    std::unique_ptr<QWidget> screen(factory(dm));
    auto* std = qobject_cast<TFStdDev*>(screen.get());
    if (!std)
        return 0;
    if (!allowed(dm, std->caption(), QChar('1'))) {
        ShowWarning(ModalFormDeniedText(std->caption()));
        return 0;
    }
    std->setSelectMode(true);
    std->AP = 0;
    std->prepareOpen(0, filter.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : filter, nullptr);
    TFStdDev::selectionResult().clear();
    return std->execModal();
}

} // namespace mirava
