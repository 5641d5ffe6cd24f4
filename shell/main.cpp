// The program: a passage of the Bible, now and then, at the corner of the
// screen. It lives in the tray; its controller is TfrmDlgOpcs.
//
// Before Qt opens a display: "--help" and "--version" are answered; without
// a graphical session the program says which display is missing and ends
// with status 1; a copy already running in this session is asked to open
// its options, and this one ends. In a Wayland session with an X server the
// program runs on the X server, where its passages go where they ask.
#include "dialogs/VersionInfo.h"
#include "platform/DesktopSession.h"
#include "platform/ProgramDirs.h"
#include "platform/SingleInstance.h"
#include "platform/UserFiles.h"
#include "scripture/uPrmApp.h"
#include "shell/CommandLine.h"
#include "shell/uFrmDlgOpcs.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <vector>

namespace {

void print(std::FILE* to, const QString& text) {
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
    std::fflush(to);
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const mz::CommandLineAnswer answer = mz::AnswerCommandLine(arguments, mz::TVersionInfo().FileVersion());
    print(stdout, answer.out);
    print(stderr, answer.err);
    if (!answer.run)
        return answer.exitCode;

    const mz::SessionEnvironment session = mz::SessionEnvironment::FromProcess(argc, argv);
    const mz::SessionPlan plan = mz::PlanSession(session, mz::SessionProbe::Real());
    if (plan.error) {
        print(stderr, *plan.error + QLatin1Char('\n'));
        return 1;
    }

    mz::SingleInstance instance(mz::SingleInstance::SocketPathForProcess(session));
    if (instance.HandOver())
        return 0;

    // The platform goes to Qt as an argument, not through the environment,
    // so programs the user opens from here choose their own.
    std::vector<char*> qtArgs(argv, argv + argc);
    QByteArray platformArg = "-platform";
    QByteArray platformName = plan.platform.toLocal8Bit();
    if (!plan.platform.isEmpty() && session.platform.isEmpty()) {
        qtArgs.push_back(platformArg.data());
        qtArgs.push_back(platformName.data());
    }
    qtArgs.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgs.size()) - 1;

    QApplication app(qtArgc, qtArgs.data());
    // The application's title. The display name falls back to it (the
    // error box's caption) without being added to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Morvek Zefra"));
    QApplication::setDesktopFileName(QStringLiteral("morvek-zefra"));
    // The program lives in the tray: closing its last window ends nothing.
    QApplication::setQuitOnLastWindowClosed(false);
    instance.Listen();
    if (plan.notice)
        print(stderr, *plan.notice + QLatin1Char('\n'));

    // "Kovrin.ini" and "Favoritos.xml" lie beside the executable, or, in a
    // system installation, in the user's data directory.
    mz::TFormEnvironment env = mz::TFormEnvironment::FromPlatform();
    env.ExeDir = mz::SettleUserFiles(env.ExeDir, mz::UserDataDirectory(), mz::DirectoryWritable(env.ExeDir));
    mz::SetProgramDirectory(env.ExeDir);

    mz::TfrmDlgOpcs form(env);
    QApplication::setWindowIcon(form.windowIcon());
    // Started again: the running copy opens its options in front.
    QObject::connect(&instance, &mz::SingleInstance::OptionsRequested, &form, [&form] {
        form.opcOpcionesClick();
        form.raise();
        form.activateWindow();
    });
    return app.exec();
}
