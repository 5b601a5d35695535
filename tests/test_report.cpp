// The report generator, checked by the exact bytes of the reports it writes
// from small templates for the default sizing run.
#include "NumberText.h"
#include "PlaceholderList.h"
#include "ReportGenerator.h"
#include "ReportModel.h"
#include "ReportTemplate.h"
#include "SafeFileWriter.h"
#include "SizingEngine.h"
#include "Substitute.h"
#include "TestSupport.h"
#include "UnitScheme.h"
#include "Windows1252.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Turns a Qt path into the local 8-bit encoding through QFile::encodeName, giving the std::string
// form the report and writer functions take.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Every file and folder below `root`, hidden ones included, with the files' bytes.
QMap<QString, QByteArray> Snapshot(const QString& root) {
    // Folders map to "<folder>" so an added or removed empty folder still changes the snapshot;
    // QMap keeps keys sorted, so two snapshots compare equal whatever order the iterator walked
    // in.
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(QDir(root).relativeFilePath(path),
                       it.fileInfo().isDir() ? QByteArray("<folder>") : ReadBytes(path));
    }
    return entries;
}

// Gives the values the report reads from each point the unit of `scheme`, or none.
void ShowPointsIn(std::array<ApplicationPoint, 3>& points, const unitscheme* scheme) {
    // These six values are the ones each point's row prints; a null unit leaves bare numbers, as
    // the never-shown caseTexts row expects.
    for (ApplicationPoint& p : points) {
        for (EValue* value :
             {&p.outletTemp, &p.angle, &p.actualColdFlow, &p.actualHotFlow, &p.coldPDrop, &p.hotPDrop}) {
            if (scheme != nullptr)
                value->SetUnitScheme(*scheme);
            else
                value->SetUnit(nullptr);
        }
    }
}

const unitscheme* SchemeNamed(const QString& name) {
    // "none" means no scheme at all; other names, in any letter case the rows use, go to
    // LookupUnitScheme.
    return name == QLatin1String("none") ? nullptr : LookupUnitScheme(name.toStdString());
}

// Joins texts[from] to texts[from + count - 1] with '|'; from 13 with count 15 gives the three
// rows of five case values.
QString Joined(const std::array<std::string, kPlaceholderCount>& texts, std::size_t from, std::size_t count) {
    QStringList parts;
    for (std::size_t i = from; i < from + count; ++i)
        parts << QString::fromStdString(texts[i]);
    return parts.join(QLatin1Char('|'));
}

// One of each value placeholder but not {chart}: nine company texts, four supply texts, the min,
// spec and max rows and the recommendation. The first line ends in CR LF and the rest in LF, so
// line ends are checked together with the substitutions.
const QByteArray kAllPlaceholders = "<html><body>\r\n"
                                    "{application}|{engineer}|{companyname}|{companyaddress1}|{"
                                    "companyaddress2}|{contactname}|{phone}|{email}|{date}\n"
                                    "{hottemp}|{hotpressure}|{coldtemp}|{coldpressure}\n"
                                    "{tempoutmin}|{anglemin}|{fmin}|{dpcoldmin}|{dphotmin}\n"
                                    "{tempoutspec}|{anglespec}|{fspec}|{dpcoldspec}|{dphotspec}\n"
                                    "{tempoutmax}|{anglemax}|{fmax}|{dpcoldmax}|{dphotmax}\n"
                                    "{recommended}\n"
                                    "</body></html>";

} // namespace

// Checks the report path end to end, from placeholder filling and line ends through Windows-1252
// encoding and chart embedding, along with the file writer's all-or-nothing replacement.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void allPlaceholders();
    void lineEnds_data();
    void lineEnds();
    void substitution_data();
    void substitution();
    void substituteOrder_data();
    void substituteOrder();
    void encoding_data();
    void encoding();
    void caseTexts_data();
    void caseTexts();
    void chartHook_data();
    void chartHook();
    void notesFollowTheChart();
    void waterNotesInTheModel();
    void fileErrors_data();
    void fileErrors();
    void symbolicLinkIsReplaced();
    void templateIsReadToItsFirstZeroByte();
    void unfinishedFileLeavesNoTrace();
    void replacedFileKeepsItsMode_data();
    void replacedFileKeepsItsMode();
    void fileTheUserMayNotWriteStays();
    void longestNamesAreWritten();
    void shippedTemplateIsFilled();
};

// The default case, sized afresh for each test that needs it.
std::unique_ptr<SizingRun> DefaultRun() {
    // A fresh run for each caller, because caseTexts changes the units on the run's points and
    // that must not reach other tests.
    return SizeValve(SizingInputs{});
}

// What the window passes for the default case and a filled-in company page.
ReportSource BaseSource(const SizingRun& run) {
    // The company texts follow placeholder order, from {application} to {date}. Each supply's
    // third text is not among kAllPlaceholders, so it never shows in allPlaceholders.
    ReportSource source;
    source.company = {"Mixing loop 3", "A. Engineer", "Acme Heating",  "1 Main St", "Springfield",
                      "B. Contact",    "555 0100",    "b@example.com", "01/02/2025"};
    source.hot = {"80.00 °C", "4.00 bar", "35.00 %"};
    source.cold = {"20.00 °C", "4.00 bar", "35.00 %"};
    source.schemeName = "Metric";
    source.recommended = run.recommendedText;
    return source;
}

ReportModel BaseModel() {
    // Uses two separate default runs: one gives the points, and the other is read only for its
    // recommended text.
    return BuildReportModel(*DefaultRun(), BaseSource(*DefaultRun()));
}

QByteArray Generate(const QByteArray& templateBytes, const ReportModel& model) {
    // The template and the report live in a throwaway folder that is removed when dir goes out of
    // scope, after the bytes are read. Any ReportError from GenerateReport passes through to the
    // caller.
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("template.htm")), templateBytes);
    GenerateReport(Local(dir.filePath(QStringLiteral("template.htm"))),
                   Local(dir.filePath(QStringLiteral("report.htm"))), model);
    return ReadBytes(dir.filePath(QStringLiteral("report.htm")));
}

void TestReport::initTestCase() {
    // Checks the default recommendation once before the byte comparisons below rely on it.
    QCOMPARE(QString::fromStdString(DefaultRun()->recommendedText), QStringLiteral("Brenlow Tervex TX20"));
}

void TestReport::allPlaceholders() {
    // Each "\xB0" is split from the following C, because C is a hex digit and would join the
    // escape. Every line ends in CR LF, and the report adds one more CR LF after the last line.
    QCOMPARE(Generate(kAllPlaceholders, BaseModel()),
             QByteArray("<html><body>\r\n"
                        "Mixing loop 3|A. Engineer|Acme Heating|1 Main St|Springfield|B. Contact|555 0100|"
                        "b@example.com|01/02/2025\r\n"
                        "80.00 \xB0"
                        "C|4.00 bar|20.00 \xB0"
                        "C|4.00 bar\r\n"
                        "40.00 \xB0"
                        "C|136.00 \xB0|131.90 lpm|1.40 bar|1.40 bar\r\n"
                        "50.00 \xB0"
                        "C|160.00 \xB0|134.00 lpm|1.40 bar|1.40 bar\r\n"
                        "60.00 \xB0"
                        "C|184.10 \xB0|131.90 lpm|1.40 bar|1.40 bar\r\n"
                        "Brenlow Tervex TX20\r\n"
                        "</body></html>\r\n"
                        "\r\n"));
}

void TestReport::lineEnds_data() {
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QByteArray>("expected");
    // LF, a lone CR and CR LF each count as one line end, so "a\nb" becomes a, CR LF, b, CR LF,
    // then the closing CR LF.
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n\r\n");
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n\r\n");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n\r\n");
    QTest::newRow("no line end after the last line") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n\r\n");
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb\r\n\r\n");
    QTest::newRow("blank lines kept") << QByteArray("\n\r\n\r") << QByteArray("\r\n\r\n\r\n\r\n");
    // The explicit length keeps the embedded zero byte; everything after it is dropped, the
    // {phone} placeholder included.
    QTest::newRow("zero byte cuts the text")
        << QByteArray("a\nb\0c\n{phone}\n", 13) << QByteArray("a\r\nb\r\n\r\n");
    // The CR just before the zero still ends line a, and the LF after the zero is never seen.
    QTest::newRow("zero byte after a CR") << QByteArray("a\r\0\nb", 5) << QByteArray("a\r\n\r\n");
    // A template that is empty or starts with a zero byte still yields the one closing CR LF.
    QTest::newRow("zero byte first") << QByteArray("\0abc", 4) << QByteArray("\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
}

void TestReport::lineEnds() {
    QFETCH(QByteArray, templateBytes);
    QFETCH(QByteArray, expected);
    QCOMPARE(Generate(templateBytes, BaseModel()), expected);
}

void TestReport::substitution_data() {
    QTest::addColumn<QByteArray>("templateBytes");
    // Indices follow BaseSource's company order: 0 application, 2 company name, 5 contact name, 6
    // phone, 7 email.
    QTest::addColumn<int>("field"); // company box to type into, -1 for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("repeated placeholder") << QByteArray("{phone}|{phone}\n{phone}") << -1 << QString()
                                          << QByteArray("555 0100|555 0100\r\n555 0100\r\n\r\n");
    QTest::newRow("other letter case left alone") << QByteArray("{Phone} {PHONE} {phone}") << -1 << QString()
                                                  << QByteArray("{Phone} {PHONE} 555 0100\r\n\r\n");
    QTest::newRow("unknown and broken placeholders") << QByteArray("{fax} {phone {phone}}") << -1 << QString()
                                                     << QByteArray("{fax} {phone 555 0100}\r\n\r\n");
    // {date} is replaced after {application}, so a {date} typed into the application box is filled
    // in.
    QTest::newRow("later placeholder typed is filled")
        << QByteArray("{application}") << 0 << QStringLiteral("On {date}")
        << QByteArray("On 01/02/2025\r\n\r\n");
    // {application} was already replaced before {email} put its text in, so the typed text stays
    // as it is.
    QTest::newRow("earlier placeholder typed stays")
        << QByteArray("{email}") << 7 << QStringLiteral("{application}")
        << QByteArray("{application}\r\n\r\n");
    // A placeholder's own insertion is not searched again for that same placeholder.
    QTest::newRow("own placeholder typed stays")
        << QByteArray("{phone}") << 6 << QStringLiteral("{phone}{phone}")
        << QByteArray("{phone}{phone}\r\n\r\n");
    // Typed text goes in as it is, markup and entities alike, with nothing escaped.
    QTest::newRow("markup kept") << QByteArray("<p>{companyname}</p>") << 2
                                 << QStringLiteral("<b>Acme & \"Sons\"</b>&amp;")
                                 << QByteArray("<p><b>Acme & \"Sons\"</b>&amp;</p>\r\n\r\n");
    // é, ü and € become the single bytes E9, FC and 80; "5" is split off so it does not join the
    // \x80 escape.
    QTest::newRow("Windows-1252 letters as bytes")
        << QByteArray("{contactname}") << 5 << QStringLiteral("René Müller €5")
        << QByteArray("Ren\xE9 M\xFCller \x80"
                      "5\r\n\r\n");
    // Ł (U+0141) has no Windows-1252 byte, so it becomes the decimal reference &#321;.
    QTest::newRow("other letters as references")
        << QByteArray("{contactname}") << 5 << QStringLiteral("Łukasz") << QByteArray("&#321;ukasz\r\n\r\n");
    // Only model texts are encoded; the template's own bytes are copied through, however they
    // would read.
    QTest::newRow("template bytes kept as they are")
        << QByteArray("caf\xE9 \xB0\x99\xFF {phone}") << -1 << QString()
        << QByteArray("caf\xE9 \xB0\x99\xFF 555 0100\r\n\r\n");
}

void TestReport::substitution() {
    QFETCH(QByteArray, templateBytes);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, expected);
    ReportModel model = BaseModel();
    if (field >= 0)
        model.company[static_cast<std::size_t>(field)] = typed.toStdString();
    QCOMPARE(Generate(templateBytes, model), expected);
}

void TestReport::substituteOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The substitutions are {a} -> "[{b}]", {b} -> "<{a}>", aa -> "x".
    QTest::newRow("later entry sees an earlier insertion")
        << QStringLiteral("{a}") << QStringLiteral("[<{a}>]");
    // Non-overlapping matches from left to right: aaaaa gives x, x and a leftover a.
    QTest::newRow("no overlaps, left to right") << QStringLiteral("aaaaa") << QStringLiteral("xxa");
    QTest::newRow("nothing to find") << QStringLiteral("{A} {c}") << QStringLiteral("{A} {c}");
}

void TestReport::substituteOrder() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The entries apply in list order, each once over the current text. For {a}, the text becomes
    // [{b}] and then [<{a}>], and the {a} added last stays because its entry has already run. The
    // entry with an empty search text adds nothing: no expected text contains "never".
    const Substitution list[] = {{"{a}", "[{b}]"}, {"{b}", "<{a}>"}, {"aa", "x"}, {"", "never"}};
    QCOMPARE(QString::fromStdString(Substitute(text.toStdString(), list)), expected);
}

void TestReport::encoding_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ASCII and markup")
        << QByteArray("<a href=\"x\">&amp;</a>\t") << QByteArray("<a href=\"x\">&amp;</a>\t");
    QTest::newRow("degree sign") << QByteArray("°C °F °")
                                 << QByteArray("\xB0"
                                               "C \xB0"
                                               "F \xB0");
    // U+00A0, é and ÿ keep their Latin-1 values as single bytes.
    QTest::newRow("Latin-1 range") << QByteArray("\xC2\xA0\xC3\xA9\xC3\xBF") << QByteArray("\xA0\xE9\xFF");
    // These letters map to Windows-1252's bytes 0x80 to 0x9F, not to their Unicode values.
    QTest::newRow("0x80 to 0x9F range") << QByteArray("€‚Œ™Ÿ") << QByteArray("\x80\x82\x8C\x99\x9F");
    QTest::newRow("outside the code page") << QByteArray("Ł→😀") << QByteArray("&#321;&#8594;&#128512;");
    // U+0081 has no byte in Windows-1252, since 0x81 is unassigned there, so it becomes a
    // reference like any other letter outside the code page.
    QTest::newRow("unassigned byte's control character") << QByteArray("\xC2\x81") << QByteArray("&#129;");
    // Each bad byte becomes U+FFFD as &#65533;, a lead byte cut off at the end included.
    QTest::newRow("malformed UTF-8") << QByteArray("a\xFF"
                                                   "b\xC3")
                                     << QByteArray("a&#65533;b&#65533;");
    // Overlong and surrogate sequences are refused byte by byte: two bytes plus three bytes give
    // five replacements.
    QTest::newRow("overlong and surrogate forms")
        << QByteArray("\xC0\xAF\xED\xA0\x80") << QByteArray("&#65533;&#65533;&#65533;&#65533;&#65533;");
    QTest::newRow("zero byte") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
}

void TestReport::encoding() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, expected);
    const std::string encoded =
        ToWindows1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    QCOMPARE(QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())), expected);
}

// Checks the fifteen case values, texts 13 to 27, under each unit scheme and decimal separator.
// The other texts must come through unchanged.
void TestReport::caseTexts_data() {
    QTest::addColumn<QString>("shownIn"); // the unit scheme the points were last shown in, or "none"
    QTest::addColumn<QString>("schemeName");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    const QString metric = QStringLiteral("40.00 °C|136.00 °|131.90 lpm|1.40 bar|1.40 bar|"
                                          "50.00 °C|160.00 °|134.00 lpm|1.40 bar|1.40 bar|"
                                          "60.00 °C|184.10 °|131.90 lpm|1.40 bar|1.40 bar");
    QTest::newRow("Metric") << QStringLiteral("none") << QStringLiteral("Metric") << QStringLiteral(".")
                            << metric;
    // Shown in metric, reported in U.S.: 40.00 °C reads as 104.00 °F (40 × 1.8 + 32), while the
    // angles stay in degrees.
    QTest::newRow("U.S. after showing metric")
        << QStringLiteral("metric") << QStringLiteral("U.S.") << QStringLiteral(".")
        << QStringLiteral("104.00 °F|136.00 °|34.71 U.S. gpm|20.30 psi|20.30 psi|"
                          "122.00 °F|160.00 °|35.25 U.S. gpm|20.30 psi|20.30 psi|"
                          "140.00 °F|184.10 °|34.71 U.S. gpm|20.30 psi|20.30 psi");
    QTest::newRow("metric in other letter case after showing U.S.")
        << QStringLiteral("u.s.") << QStringLiteral("mETRIC") << QStringLiteral(".") << metric;
    QTest::newRow("comma separator") << QStringLiteral("metric") << QStringLiteral("Metric")
                                     << QStringLiteral(",")
                                     << QString(metric).replace(QLatin1Char('.'), QLatin1Char(','));
    // The copies keep the units they had; the sum and the angle start without one.
    QTest::newRow("unknown scheme after showing metric")
        << QStringLiteral("metric") << QStringLiteral("Imperial") << QStringLiteral(".")
        << QStringLiteral("40.00 °C|136.00|7.91|1.40 bar|1.40 bar|50.00 °C|160.00|8.04|1.40 bar|1.40 bar|"
                          "60.00 °C|184.10|7.91|1.40 bar|1.40 bar");
    // An empty scheme name finds no scheme, and with no unit ever set every value prints as a bare
    // number.
    QTest::newRow("unknown scheme, never shown")
        << QStringLiteral("none") << QString() << QStringLiteral(".")
        << QStringLiteral(
               "313.00|136.00|7.91|1.40|1.40|323.00|160.00|8.04|1.40|1.40|333.00|184.10|7.91|1.40|1.40");
}

void TestReport::caseTexts() {
    QFETCH(QString, shownIn);
    QFETCH(QString, schemeName);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    // The decimal separator used while this test builds its texts; the comma row expects every '.'
    // to read ','.
    const SeparatorScope scope(separator);
    const auto run = DefaultRun();
    // Units must be set on the run's points before BuildReportModel reads them.
    ShowPointsIn(run->points, SchemeNamed(shownIn));
    ReportSource source = BaseSource(*run);
    source.schemeName = schemeName.toStdString();
    const auto texts = PlaceholderTexts(BuildReportModel(*run, source));
    // The layout follows kAllPlaceholders: 0 to 8 company, 9 to 12 supply, 13 to 27 the three
    // rows, 28 the recommendation.
    QCOMPARE(Joined(texts, 13, 15), expected);
    // The company, supply and model texts are taken as they read.
    QCOMPARE(
        Joined(texts, 0, 13) + QLatin1Char('|') + Joined(texts, 28, 1),
        QStringLiteral("Mixing loop 3|A. Engineer|Acme Heating|1 Main St|Springfield|B. Contact|555 0100|"
                       "b@example.com|01/02/2025|80.00 °C|4.00 bar|20.00 °C|4.00 bar|Brenlow Tervex TX20"));
}

// The chart text is put inside the SVG, so {phone} there is left alone, while a {phone} in the
// template is filled.
void TestReport::chartHook_data() {
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QString>("chartText");
    QTest::addColumn<QByteArray>("expected"); // %C: the chart's SVG
    QTest::newRow("filled everywhere") << QByteArray("<div>{chart}</div>{chart}") << QStringLiteral("40 °C")
                                       << QByteArray("<div>%C</div>%C\r\n\r\n");
    QTest::newRow("template without the hook") << QByteArray("<div>{phone}</div>") << QStringLiteral("40 °C")
                                               << QByteArray("<div>555 0100</div>\r\n\r\n");
    QTest::newRow("chart text is not searched")
        << QByteArray("{chart}|{phone}") << QStringLiteral("{phone}") << QByteArray("%C|555 0100\r\n\r\n");
}

void TestReport::chartHook() {
    QFETCH(QByteArray, templateBytes);
    QFETCH(QString, chartText);
    QFETCH(QByteArray, expected);
    ReportModel model = BaseModel();
    // Notes are drawn inside the SVG, so clearing them keeps the expected SVG, rendered from
    // model.chart alone, equal to what the report embeds.
    model.notes.clear();
    model.chart = ChartFigure{};
    ChartFigure::Item text;
    text.kind = ChartFigure::Item::Kind::Text;
    text.xy = {0, 0};
    text.text = chartText.toStdString();
    model.chart.items.push_back(text);
    // Rendered and encoded the same way as the report bytes, so °C in the chart text turns into
    // the 0xB0 byte.
    const std::string svg = ToWindows1252(RenderSvg(model.chart));
    QCOMPARE(Generate(templateBytes, model), expected.replace("%C", QByteArray::fromStdString(svg)));
}

void TestReport::waterNotesInTheModel() {
    SizingInputs flashing;
    flashing.hotTemp = 373;
    flashing.hotFraction = 1.0;
    flashing.outletTempMax = 373;
    const auto run = SizeValve(flashing);
    const ReportModel model = BuildReportModel(*run, BaseSource(*run));
    QCOMPARE(model.notes.size(), std::size_t(2));
    // The second of the two notes is the one about flashing on the hot port.
    QVERIFY(model.notes[1].starts_with("Hot port: the water flashes"));
    // In the report's character set the sigma is a character reference.
    QVERIFY(Generate("{chart}", model).contains("Hot port: the water flashes (&#963; = 0.99"));
}

void TestReport::notesFollowTheChart() {
    ReportModel model = BaseModel();
    model.notes = {"First note", "Second note"};
    // The notes must sit inside the SVG, after its start and before </svg>, in list order.
    const QByteArray report = Generate("{chart}", model);
    const qsizetype first = report.indexOf("First note");
    QVERIFY(first > report.indexOf("<svg"));
    QVERIFY(report.indexOf("Second note") > first);
    QVERIFY(report.indexOf("Second note") < report.indexOf("</svg>"));
}

void TestReport::fileErrors_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("reportName");
    // Each row must leave the folder exactly as it was: no report, no partial file and no change
    // to the earlier report.
    QTest::addColumn<QString>("expected"); // %T: the template's full path, %R: the report's
    QTest::newRow("missing template") << QStringLiteral("absent.htm") << QStringLiteral("report.htm")
                                      << QStringLiteral("Cannot open file %T");
    QTest::newRow("template is a folder")
        << QStringLiteral("folder") << QStringLiteral("report.htm") << QStringLiteral("Cannot open file %T");
    // A device that never ends gets the same message as a missing template.
    QTest::newRow("template is an endless device")
        << QStringLiteral("/dev/zero") << QStringLiteral("report.htm")
        << QStringLiteral("Cannot open file %T");
    QTest::newRow("report folder missing")
        << QStringLiteral("template.htm") << QStringLiteral("missing/report.htm")
        << QStringLiteral("Cannot create file %R");
    QTest::newRow("report path is a folder") << QStringLiteral("template.htm") << QStringLiteral("folder")
                                             << QStringLiteral("Cannot create file %R");
}

void TestReport::fileErrors() {
    QFETCH(QString, templateName);
    QFETCH(QString, reportName);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("template.htm")), "{phone}");
    WriteBytes(dir.filePath(QStringLiteral("report.htm")), "earlier report");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    WriteBytes(dir.filePath(QStringLiteral("folder/inside.htm")), "inside");
    const auto before = Snapshot(dir.path());

    // QDir::filePath keeps an absolute name such as /dev/zero as given, whereas the report path is
    // always joined onto the folder.
    const QString templatePath = QDir(dir.path()).filePath(templateName);
    const QString reportPath = dir.filePath(reportName);
    QString message;
    try {
        GenerateReport(Local(templatePath), Local(reportPath), BaseModel());
    } catch (const ReportError& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, QString(expected)
                          .replace(QLatin1String("%T"), templatePath)
                          .replace(QLatin1String("%R"), reportPath));
    // The earlier report, the folder and its contents are unchanged, and nothing was left behind.
    QCOMPARE(Snapshot(dir.path()), before);
}

void TestReport::symbolicLinkIsReplaced() {
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.htm"));
    const QString report = dir.filePath(QStringLiteral("report.htm"));
    WriteBytes(dir.filePath(QStringLiteral("template.htm")), "{phone}");
    WriteBytes(elsewhere, "not the report's");
    // report.htm is made a symbolic link to another file before the report is written.
    QVERIFY(QFile::link(elsewhere, report));

    GenerateReport(Local(dir.filePath(QStringLiteral("template.htm"))), Local(report), BaseModel());

    QVERIFY(!QFileInfo(report).isSymLink());
    QCOMPARE(ReadBytes(report), QByteArray("555 0100\r\n\r\n"));
    QCOMPARE(ReadBytes(elsewhere), QByteArray("not the report's"));
    // Exactly three entries remain, so no temporary file is left beside the report.
    QCOMPARE(Snapshot(dir.path()).keys(),
             (QStringList{QStringLiteral("elsewhere.htm"), QStringLiteral("report.htm"),
                          QStringLiteral("template.htm")}));
}

// What follows a zero byte is never used, so it is never read either: a
// template of a few bytes and then gigabytes costs a few bytes.
void TestReport::templateIsReadToItsFirstZeroByte() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("template.htm"));
    // The explicit length 9 keeps the zero byte, and 1 MiB of x follows it.
    WriteBytes(path, QByteArray("{phone}\n\0", 9) + QByteArray(1 << 20, 'x'));
    QCOMPARE(ReadTemplateFile(Local(path)), std::optional<std::string>("{phone}\n"));
}

// SafeFileWriter writes elsewhere until Commit. The target keeps its old bytes even after a flush,
// and dropping the writer without Commit removes all trace.
void TestReport::unfinishedFileLeavesNoTrace() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    WriteBytes(path, "earlier");
    const auto before = Snapshot(dir.path());
    {
        SafeFileWriter file(Local(path));
        QVERIFY(file.IsOpen());
        QVERIFY(file.Write("half of the"));
        QVERIFY(std::fflush(file.Stream()) == 0); // on disk, yet not the results
        QCOMPARE(ReadBytes(path), QByteArray("earlier"));
    } // given up without Commit()
    QCOMPARE(Snapshot(dir.path()), before);

    SafeFileWriter file(Local(path));
    // Text written straight to Stream() and text passed to Write() go into the same output, in
    // call order.
    std::fputs("all of the", file.Stream());
    QVERIFY(file.Write(" new results"));
    QVERIFY(file.Commit());
    // A successful Commit leaves Error() empty.
    QCOMPARE(file.Error(), std::string());
    QCOMPARE(Snapshot(dir.path()).keys(), QStringList{QStringLiteral("results.csv")});
    QCOMPARE(ReadBytes(path), QByteArray("all of the new results"));

    SafeFileWriter nowhere(Local(dir.filePath(QStringLiteral("missing/results.csv"))));
    QVERIFY(!nowhere.IsOpen());
    QVERIFY(!nowhere.Write("x"));
    QVERIFY(!nowhere.Commit());
    // A writer that could not open refuses Write and Commit, and Error() holds the system's text
    // for the missing folder.
    QCOMPARE(nowhere.Error(), std::string("No such file or directory"));
}

void TestReport::replacedFileKeepsItsMode_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("private") << 0600;
    QTest::newRow("group may read") << 0640;
    QTest::newRow("a script") << 0755;
    // A read-only file is only added for the superuser, because fileTheUserMayNotWriteStays shows
    // other users are refused one.
    if (::geteuid() == 0)
        QTest::newRow("read-only, replaced by the superuser") << 0444;
}

void TestReport::replacedFileKeepsItsMode() {
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    WriteBytes(path, "earlier");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
    SafeFileWriter file(Local(path));
    QVERIFY(file.Write("new"));
    QVERIFY(file.Commit());
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The 07777 mask keeps the permission bits, setuid, setgid and sticky included, and drops the
    // file-type bits.
    QCOMPARE(static_cast<int>(status.st_mode & 07777), mode);
    QCOMPARE(ReadBytes(path), QByteArray("new"));
}

// Tried by a user other than the superuser, who could write anything.
void TestReport::fileTheUserMayNotWriteStays() {
    QTemporaryDir dir;
    // The folder is open to all, so a refusal can only come from the file's own read-only mode.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    WriteBytes(path, "earlier");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const auto before = Snapshot(dir.path());
    const pid_t child = ::fork();
    if (child == 0) {
        // setgid comes before setuid, because once the user id is dropped the group can no longer
        // be changed. Exit code 3 marks a failed drop.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        SafeFileWriter file(Local(path));
        ::_exit(!file.IsOpen() && file.Error() == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // The refused open must not have touched the folder either.
    QCOMPARE(Snapshot(dir.path()), before);
}

void TestReport::longestNamesAreWritten() {
    QTemporaryDir dir;
    // 255 bytes is the usual limit for a single name on Linux file systems; names at and just
    // below it must open, be written and commit.
    for (const int length : {245, 250, 255}) {
        // Four fewer v's than length plus ".csv" give exactly length characters, e.g. 251 + 4 =
        // 255.
        const QString name = QString(length - 4, u'v') + QStringLiteral(".csv");
        const QString path = dir.filePath(name);
        SafeFileWriter file(Local(path));
        QVERIFY2(file.IsOpen(), file.Error().c_str());
        QVERIFY(file.Write("results"));
        QVERIFY(file.Commit());
        QCOMPARE(ReadBytes(path), QByteArray("results"));
    }
    // Exactly the three results files remain, hidden ones counted, so no temporary file is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestReport::shippedTemplateIsFilled() {
    // TERVEX_DATA_DIR is a string-literal macro joined to the file name.
    const QByteArray shipped = ReadBytes(QString::fromUtf8(TERVEX_DATA_DIR "/reporttemplate.htm"));
    QVERIFY(!shipped.isEmpty());
    for (const std::string_view placeholder : kPlaceholders)
        QVERIFY2(shipped.contains(QByteArray(placeholder.data(), static_cast<qsizetype>(placeholder.size()))),
                 placeholder.data());
    QVERIFY(shipped.contains(
        QByteArray(kChartPlaceholder.data(), static_cast<qsizetype>(kChartPlaceholder.size()))));

    const QByteArray report = Generate(shipped, BaseModel());
    const QRegularExpression leftOver(QStringLiteral("\\{[A-Za-z0-9]+\\}"));
    // Latin-1 maps each report byte to one character, so any leftover {word} placeholder is found
    // whatever the Windows-1252 bytes around it.
    const QRegularExpressionMatch match = leftOver.match(QString::fromLatin1(report));
    QVERIFY2(!match.hasMatch(), qPrintable(match.captured()));
    QVERIFY(report.contains("<svg"));
}

// No window is needed; the tests run under QTEST_GUILESS_MAIN.
QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
