// tervex: the valve sizing window.
#include "MessageBoxes.h"
#include "NumberText.h"
#include "QtDesktopShell.h"
#include "QtMessageBoxes.h"
#include "TForm1.h"
#include "Version.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Without a display Qt would print a platform-plugin trace and abort; one
// line that says what to do instead is more use.
bool NoDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           !qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

// --help and --version answer on the terminal, so they must work where no
// display is; anything else is left to the toolkit, which takes its own
// options (-platform, -style, ...) and ignores the rest.
bool AnswerInformationOption(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
            std::printf("tervex %s\n", tervex::kVersion);
            return true;
        }
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            std::fputs(
                "Usage: tervex [options] [schedule.csv]\n"
                "Opens the valve sizing window: sizes a Brenlow Tervex three-port temperature control\n"
                "valve that mixes a hot and a cold supply and writes its HTML report. A valve schedule\n"
                "named on the command line opens on the Schedule page.\n"
                "\n"
                "Options:\n"
                "  -h, --help     Displays this help.\n"
                "  -v, --version  Displays version information.\n"
                "\n"
                "tervex-size sizes the same valves from the command line.\n",
                stdout);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (AnswerInformationOption(argc, argv))
        return 0;
    if (NoDisplay()) {
        std::fputs(
            "tervex: no display found. Run it on a desktop, under xvfb-run, or use tervex-size for the same "
            "sizing without a window.\n",
            stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervex"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tervex::kVersion));
    // The desktop matches the window to its menu entry by this name; the icon
    // also shows on the message boxes that may come before the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("tervex"));
    Q_INIT_RESOURCE(tervex);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tervex.png")));
    numbertext::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    QtMessageBoxes messages;
    QtDesktopShell shell;
    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>(shell, messages);
    } catch (const std::exception& error) {
        messages.ShowError(ErrorBoxText(QString::fromUtf8(error.what())));
        return 0;
    }
    form->show();
    // The toolkit has taken its own options; the first other argument is a schedule.
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (!argument.startsWith(u'-')) {
            form->OpenSchedule(argument);
            break;
        }
    }
    return QApplication::exec();
}
