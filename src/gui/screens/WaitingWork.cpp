#include "screens/WaitingWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <memory>

namespace mirava {

void WaitingWork::run(QWidget* parent, const QString& text, const std::function<void()>& work) {
    QProgressDialog box(text, QString(), 0, 0, parent);
    box.setWindowTitle(QStringLiteral("Lütfen Bekleyiniz..."));
    box.setWindowModality(Qt::WindowModal);
    box.setMinimumDuration(300);
    box.setCancelButton(nullptr);
    std::unique_ptr<QThread> worker(QThread::create(work));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // The user cannot leave the loop early: the work writes into the caller's variables.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
}

} // namespace mirava
