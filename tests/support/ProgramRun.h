#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace mirava::test {

// One run of the real program, as a scheduled job or an operator would start it: without a display,
// with `input` on its standard input (which is then not a terminal).
struct ProgramRun {
    int status = -1;
    QString out;
    QString err;

#ifdef MIRAVA_EXECUTABLE
    static ProgramRun mirava(const QStringList& args, const QByteArray& input = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MIRAVA_EXECUTABLE), args);
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
#endif
};

} // namespace mirava::test
