// tervex: the valve sizing window.
#include "MessageBoxes.h"
#include "NumberText.h"
#include "QtDesktopShell.h"
#include "QtMessageBoxes.h"
#include "TForm1.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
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

} // namespace

int main(int argc, char* argv[]) {
    if (NoDisplay()) {
        std::fputs(
            "tervex: no display found. Run it on a desktop, under xvfb-run, or use tervex-size for the same "
            "sizing without a window.\n",
            stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervex"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERVEX_VERSION));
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
    return QApplication::exec();
}
