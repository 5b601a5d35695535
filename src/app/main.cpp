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

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <dlfcn.h>
#endif

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Whether X is what the toolkit will open its window on: unless a platform
// is named, it takes Wayland where a Wayland display is set, else X.
bool WantsX(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            return std::strncmp(i + 1 < argc ? argv[i + 1] : "", "xcb", 3) == 0;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith("xcb");
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Whether an X server answers at the display the toolkit would use. The
// connection is tried the way the toolkit's X plug-in makes it, through the
// library it loads anyway; none where that library is missing.
bool XDisplayAnswers(int argc, char* argv[]) {
    const char* display = nullptr; // the one DISPLAY names
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0)
            display = argv[i + 1];
    }
    if (display == nullptr && qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr)
        return false;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    bool answers = false;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(display, nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    ::dlclose(xcb);
    return answers;
}
#endif

// Without a display, or with one that does not answer, the toolkit would
// print its platform plug-in trace and abort; one line that says what to do
// instead is more use.
bool NoDisplay(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return WantsX(argc, argv) && !XDisplayAnswers(argc, argv);
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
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
    if (NoDisplay(argc, argv)) {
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
    messages.SetWindow(form.get());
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
