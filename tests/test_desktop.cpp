// What the window hands to the desktop, without a window: the wording of its
// error box, and the real shell that starts the desktop's opener and the
// installation's scripts.
#include "DocumentsFolder.h"
#include "EnvironmentOverride.h"
#include "MessageBoxes.h"
#include "QtDesktopShell.h"
#include "TForm1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void errorBoxWording_data();
    void errorBoxWording();
    void desktopOpener_data();
    void desktopOpener();
    void proposedFileNames_data();
    void proposedFileNames();
    void documentsFolderFallsBackToHome();
};

// The rows pin a character-code rule: a full stop is added only when the last character sorts
// above '.', so '/', digits and letters get one, while '.', '-' and a blank, at or below it, do
// not. An empty message stays empty.
void TestDesktop::errorBoxWording_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point division by zero"
                            << "Floating point division by zero.";
    QTest::newRow("digit") << "Error 42"
                           << "Error 42.";
    QTest::newRow("slash sorts after the full stop") << "Cannot create file /tmp/"
                                                     << "Cannot create file /tmp/.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("hyphen sorts before it") << "Half-"
                                            << "Half-";
    QTest::newRow("blank") << "Trailing "
                           << "Trailing ";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDesktop::errorBoxWording() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestDesktop::desktopOpener_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("openerInstalled");
    QTest::addColumn<QString>("received"); // by the opener or script; %1 is the program folder

    // Only rows with the opener installed expect a start, apart from the script, which runs
    // without it and passes no argument line.
    QTest::newRow("document") << "document" << true << "%1helpfiles/help screen.htm";
    QTest::newRow("address") << "address" << true << "http://www.brenlow.com";
    QTest::newRow("script") << "script" << false << "";
    QTest::newRow("document, no opener") << "document" << false << "";
    QTest::newRow("address, no opener") << "address" << false << "";
}

// The real shell, with a stand-in for the desktop's opener: whatever it
// starts runs in the program folder, a folder with a blank in its name.
void TestDesktop::desktopOpener() {
    QFETCH(QString, request);
    QFETCH(bool, openerInstalled);
    QFETCH(QString, received);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The trailing slash lets %1 be followed directly by a relative path; pwd prints the folder
    // without it, hence cleanPath below.
    const QString programFolder = root.filePath(QStringLiteral("program folder")) + u'/';
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString log = root.filePath(QStringLiteral("started"));
    QVERIFY(QDir().mkpath(programFolder) && QDir().mkpath(bin));
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
               file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    // Records the working folder, TEMP and each argument, one per line, using only shell builtins,
    // so it still runs while PATH holds only the bin folder.
    const QByteArray record =
        "{ pwd; echo \"TEMP=$TEMP\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$TERVEX_TEST_LOG\"\n";
    QVERIFY(write(programFolder + QStringLiteral("copyimages.sh"), record));
    if (openerInstalled)
        QVERIFY(write(bin + QStringLiteral("/xdg-open"), "#!/bin/sh\n" + record));
    const EnvironmentOverride path("PATH", QFile::encodeName(bin));
    const EnvironmentOverride logPath("TERVEX_TEST_LOG", QFile::encodeName(log));
    const EnvironmentOverride temp("TEMP", qgetenv("TEMP")); // the shell sets it for what it starts

    QtDesktopShell shell;
    // A folder name need not be UTF-8; the scripts must get it as it is.
    const QByteArray reportFolder = QFile::encodeName(root.path()) + "/r\xe9ports";
    shell.SetFolders(programFolder, reportFolder);
    received.replace(QStringLiteral("%1"), programFolder);
    // RunScript returns nothing, so a script request keeps started true, as expectStart requires.
    bool started = true;
    if (request == QLatin1String("document"))
        started = shell.OpenDocument(programFolder + QStringLiteral("helpfiles/help screen.htm"));
    else if (request == QLatin1String("address"))
        started = shell.OpenAddress(QString::fromUtf8(kWebSiteAddress));
    else
        shell.RunScript(QStringLiteral("copyimages"));

    const bool expectStart = openerInstalled || request == QLatin1String("script");
    QCOMPARE(started, expectStart);
    const auto lines = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    };
    // Nothing was started, so after a short wait the log must still be absent.
    if (!expectStart) {
        QTest::qWait(100);
        QVERIFY(!QFile::exists(log));
        return;
    }
    // Scripts find the report folder in TEMP.
    QList<QByteArray> expected{QFile::encodeName(QDir::cleanPath(programFolder)), "TEMP=" + reportFolder};
    if (!received.isEmpty())
        expected << received.toUtf8();
    // readAll ends with a newline, so splitting leaves a final empty element.
    expected << QByteArray();
    // QTRY_COMPARE retries, giving the started process time to write the log.
    QTRY_COMPARE(lines(), expected);
}

// Rows pin the cut: 120 characters become 100, and 99 characters plus two emoji, each a surrogate
// pair, make 103 UTF-16 units; cutting at 100 would split the first pair, so both emoji go and 99
// remain.
void TestDesktop::proposedFileNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("letters of any script kept") << "Müller & Söhne, Ærø, 東京"
                                                << "Müller & Söhne, Ærø, 東京";
    QTest::newRow("what file systems refuse") << "a/b\\c:d*e?f\"g<h>i|j"
                                              << "a_b_c_d_e_f_g_h_i_j";
    QTest::newRow("control characters") << "line\none\ttab"
                                        << "line_one_tab";
    QTest::newRow("dots and blanks at the ends") << " ..hidden. "
                                                 << "hidden";
    // Blanks and dots go at both ends; when nothing remains, as with ' . ', the fallback name
    // passed in is used.
    QTest::newRow("nothing left") << " . "
                                  << "report";
    QTest::newRow("long") << QString(120, u'x') << QString(100, u'x');
    QTest::newRow("a pair not cut in two") << QString(99, u'x') + QStringLiteral("😀😀") << QString(99, u'x');
}

void TestDesktop::proposedFileNames() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(ProposedFileName(text, QStringLiteral("report")), name);
}

// A fresh account without ~/Documents: dialogs start at home.
void TestDesktop::documentsFolderFallsBackToHome() {
    // HOME points at an empty folder, XDG_DOCUMENTS_DIR is unset and XDG_CONFIG_HOME points where
    // no user-dirs settings exist, so only whether a Documents folder exists decides.
    QTemporaryDir home;
    const EnvironmentOverride homeVariable("HOME", QFile::encodeName(home.path()));
    const EnvironmentOverride documents("XDG_DOCUMENTS_DIR", std::nullopt);
    const EnvironmentOverride config("XDG_CONFIG_HOME",
                                     QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // QDir::homePath follows HOME, so both sides name the temporary folder.
    QCOMPARE(DocumentsFolder(), QDir::homePath());
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    QCOMPARE(DocumentsFolder(), home.filePath(QStringLiteral("Documents")));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
