// tervex-size --report: the file it writes is the report the generator makes
// for the same case, and it writes nothing when there is nothing to report.
#include "DesignCase.h"
#include "NumberText.h"
#include "PlaceholderList.h"
#include "ReportGenerator.h"
#include "ReportModel.h"
#include "SizeCase.h"
#include "SizingEngine.h"
#include "TestSupport.h"
#include "UnitScheme.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using Outcome = CliOutcome;

// Every child run goes through RunTervexSize with a locale. The rows pair the default C.UTF-8 with
// the separator "." and de_DE.UTF-8 with ",", so a caller that changes the locale must also change
// the separator the test expects.
Outcome Run(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8")) {
    return RunTervexSize(arguments, locale);
}

// A template holding every placeholder, each on a line of its own.
QString WriteTemplate(const QTemporaryDir& dir) {
    // Each placeholder is followed by a newline, so the report replaces every placeholder the
    // generator knows. A short write stops the whole test, because a partial template would still
    // produce a report that could match.
    QByteArray bytes;
    for (std::string_view placeholder : kPlaceholders)
        bytes.append(placeholder.data(), static_cast<qsizetype>(placeholder.size())).append('\n');
    // The template sits in the QTemporaryDir, so it is deleted when the caller's dir is destroyed.
    // The returned path is only usable while that dir lives.
    const QString path = dir.filePath(QStringLiteral("template.htm"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the template");
    return path;
}

// GenerateReport takes std::string paths, so the path is converted to the file system's byte
// encoding, not to UTF-8 text.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

class TestReportCli : public QObject {
    Q_OBJECT

private slots:
    void writesTheGeneratorsReport_data();
    void writesTheGeneratorsReport();
    void writesNoReport_data();
    void writesNoReport();
};

// Each row gives nine company texts in the order of kCompanyFields, and index 8 is the date. The
// first row mixes markup, "&", non-ASCII letters and a "{date}" text, so the child and the
// generator must treat such texts the same way.
void TestReportCli::writesTheGeneratorsReport_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QStringList>("company"); // an empty date: today's
    QTest::addColumn<QString>("schemeName");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("dateLocale");
    QTest::newRow("metric, all company texts")
        << QStringLiteral("C.UTF-8") << QStringLiteral("metric")
        << QStringList{QStringLiteral("Boiler 2 <b>north</b>"),
                       QStringLiteral("Łucja Nowak"),
                       QStringLiteral("Acme & Söhne"),
                       QStringLiteral("Hauptstraße 1"),
                       QStringLiteral("{date}"),
                       QStringLiteral("R. Contact"),
                       QStringLiteral("+49 30 1234"),
                       QStringLiteral("r@example.com"),
                       QStringLiteral("2025-02-01")}
        << QStringLiteral("Metric") << QStringLiteral(".") << QStringLiteral("C");
    // QStringList(9) holds nine empty strings, so no company option is passed and the date falls
    // back to today's, in the short format of dateLocale.
    QTest::newRow("U.S., today's date")
        << QStringLiteral("C.UTF-8") << QStringLiteral("us") << QStringList(9) << QStringLiteral("U.S.")
        << QStringLiteral(".") << QStringLiteral("C");
    // This row shows that the comma locale changes the report's numbers and its date format in the
    // same way in both runs.
    QTest::newRow("comma locale, today's date")
        << QStringLiteral("de_DE.UTF-8") << QStringLiteral("metric") << QStringList(9)
        << QStringLiteral("Metric") << QStringLiteral(",") << QStringLiteral("de_DE");
}

void TestReportCli::writesTheGeneratorsReport() {
    QFETCH(QString, locale);
    QFETCH(QString, units);
    QFETCH(QStringList, company);
    QFETCH(QString, schemeName);
    QFETCH(QString, separator);
    QFETCH(QString, dateLocale);
    QTemporaryDir dir;
    const QString templatePath = WriteTemplate(dir);
    const QString reportPath = dir.filePath(QStringLiteral("report.htm"));
    // The sizing arguments are kept apart so they can be run a second time without --report.
    // Comparing the two standard outputs shows that writing a report adds nothing to standard
    // output.
    const QStringList sizing{QStringLiteral("--units"), units};
    QStringList reporting{QStringLiteral("--report"), reportPath, QStringLiteral("--template"), templatePath};
    // Only non-empty texts become "--<option> text" pairs, so an empty entry leaves the child to
    // fill in its own default, which for the date is today's.
    for (int i = 0; i < 9; ++i) {
        if (!company[i].isEmpty())
            reporting << QStringLiteral("--") +
                             QString::fromLatin1(kCompanyFields[static_cast<std::size_t>(i)].option)
                      << company[i];
    }

    // The dates before and after the run bracket it. A run that crosses midnight may stamp either
    // date, so both are tried further down.
    const QDate before = QDate::currentDate();
    const Outcome r = Run(sizing + reporting, locale);
    const QDate after = QDate::currentDate();
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.out, Run(sizing, locale).out);

    // The scope is held for the rest of the test, so the expected report is built with the row's
    // separator, matching the locale the child ran under.
    const SeparatorScope scope(separator);
    // Any name other than "Metric" picks the U.S. scheme, which matches the "us" units row.
    const unitscheme& scheme = schemeName == QLatin1String("Metric") ? MetricScheme() : USScheme();
    DesignCase designCase(scheme);
    // The default DesignCase is sized in-process, just as the child sizes it with no flow options.
    // run must be non-null because the report model dereferences it.
    const CaseOutcome outcome = SizeCase(designCase);
    QVERIFY(outcome.run != nullptr);
    CompanyTexts texts;
    for (std::size_t i = 0; i < kCompanyCount; ++i)
        texts[i] = company[static_cast<int>(i)].toStdString();

    // The child's report is read before the expected one is generated. The expected report goes to
    // a separate file, so the child's output is never overwritten.
    const QByteArray written = ReadBytes(reportPath);
    const QString expectedPath = dir.filePath(QStringLiteral("expected.htm"));
    bool same = false;
    // texts[8] is replaced only when no date was given. With a fixed date both passes build the
    // same report. same stays true once either date matches.
    for (const QDate& today : {before, after}) {
        if (company[8].isEmpty())
            texts[8] = QLocale(dateLocale).toString(today, QLocale::ShortFormat).toStdString();
        GenerateReport(
            Local(templatePath), Local(expectedPath),
            BuildReportModel(*outcome.run, CaseReportSource(designCase, *outcome.run, scheme, texts)));
        same = same || written == ReadBytes(expectedPath);
    }
    // This line is reached only when both dates failed. It compares against the last generated
    // report, the one for the later date, so the test output shows the byte difference.
    if (!same)
        QCOMPARE(written, ReadBytes(expectedPath));
}

void TestReportCli::writesNoReport_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QString>("message"); // %T: the template's full path, %R: the report's
    QTest::addColumn<bool>("json");
    // A flow of 9000 is more than any valve handles (the schedule test sizes the same flow to no
    // suitable valve), so the run fails before the template is read.
    const QString noValve = QString::fromLatin1(kNoSuitableValve) + ": no report written";
    QTest::newRow("no suitable valve")
        << QStringList{QStringLiteral("--flow"), QStringLiteral("9000")} << QStringLiteral("template.htm")
        << QStringLiteral("report.htm") << noValve << false;
    QTest::newRow("no suitable valve, JSON")
        << QStringList{QStringLiteral("--flow"), QStringLiteral("9000"), QStringLiteral("--json")}
        << QStringLiteral("template.htm") << QStringLiteral("report.htm") << noValve << true;
    // absent.htm is never written, while template.htm always exists in dir, so only the name given
    // to --template is missing.
    QTest::newRow("missing template")
        << QStringList() << QStringLiteral("absent.htm") << QStringLiteral("report.htm")
        << QStringLiteral("Cannot open file %T") << false;
    // A template must be a regular file: a device never ends, a FIFO may
    // never be written to.
    QTest::newRow("template is an endless device")
        << QStringList() << QStringLiteral("/dev/zero") << QStringLiteral("report.htm")
        << QStringLiteral("Cannot open file %T") << false;
    // %F is replaced in writesNoReport by a FIFO in a separate temporary folder. Nothing ever
    // writes to that FIFO, so opening it to read could wait forever.
    QTest::newRow("template is a FIFO")
        << QStringList{QStringLiteral("--json")} << QStringLiteral("%F") << QStringLiteral("report.htm")
        << QStringLiteral("Cannot open file %T") << true;
    // QDir::filePath returns an absolute name unchanged, so "/" and "/dev/zero" are used as they
    // are, while relative names are joined to dir.
    QTest::newRow("template is a folder")
        << QStringList() << QStringLiteral("/") << QStringLiteral("report.htm")
        << QStringLiteral("Cannot open file %T") << false;
    // The report's folder does not exist, so the template is readable and only creating the report
    // fails.
    QTest::newRow("report folder missing")
        << QStringList{QStringLiteral("--json")} << QStringLiteral("template.htm")
        << QStringLiteral("missing/report.htm") << QStringLiteral("Cannot create file %R") << true;
}

void TestReportCli::writesNoReport() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, templateName);
    QFETCH(QString, reportName);
    QFETCH(QString, message);
    QFETCH(bool, json);
    QTemporaryDir dir;
    // The template is written for every row. The final listing check expects it as the only entry
    // in dir.
    WriteTemplate(dir);
    // The FIFO is made outside dir so it does not appear in dir's listing. It is made for every
    // row, and the test fails if mkfifo does not return 0.
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath(QStringLiteral("template.htm"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // replace changes templateName in place. Only the FIFO row contains %F, and its absolute
    // result is kept as it is by filePath.
    const QString templatePath = QDir(dir.path()).filePath(templateName.replace(QLatin1String("%F"), fifo));
    const QString reportPath = dir.filePath(reportName);
    // The message columns hold %T and %R so the expected text can carry the full paths, which are
    // known only once the temporary folders exist.
    message.replace(QLatin1String("%T"), templatePath).replace(QLatin1String("%R"), reportPath);

    const Outcome r = Run(arguments + QStringList{QStringLiteral("--report"), reportPath,
                                                  QStringLiteral("--template"), templatePath});
    // Every failure exits with 1 and prints the message on standard error with the program's name
    // in front. With --json, standard output holds a single error object with the same text.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QString::fromUtf8(r.err), "tervex-size: " + message + QLatin1Char('\n'));
    QCOMPARE(QString::fromUtf8(r.out),
             json ? QStringLiteral("{\"error\": \"%1\"}\n").arg(message) : QString());
    // Hidden entries are listed too, so neither a report nor a hidden partial file may be left
    // behind, only the template.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("template.htm")});
}

QTEST_GUILESS_MAIN(TestReportCli)
#include "test_report_cli.moc"
