/*
 * Sizes a valve case, lays its chart out in a unit scheme, renders it as SVG and checks the
 * result. SizedRun feeds SizeValve. BuildValveChart turns the run into chart data, and
 * LayoutValveChart places that data for metric or U.S. units. AppendNotes then adds the brief
 * operating notes and RenderSvg writes the markup. One test parses the markup back, while the
 * other inspects the laid-out plots directly.
 */
#include "ChartFigure.h"
#include "UnitScheme.h"

#include <QTest>
#include <QXmlStreamReader>

class TestChartFigure : public QObject {
    Q_OBJECT

private slots:
    void svgIsWellFormed_data();
    void svgIsWellFormed();
    void plotsMapTheirValues();
};

namespace {

// Sizes the default inputs with only the outlet flow changed; the listing SizeValve fills is
// discarded.
std::unique_ptr<SizingRun> SizedRun(double flow) {
    SizingInputs in;
    in.outletFlow = flow;
    std::vector<std::string> listing;
    return SizeValve(in, listing);
}

} // namespace

void TestChartFigure::svgIsWellFormed_data() {
    QTest::addColumn<double>("flow");
    QTest::addColumn<bool>("us");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("default, metric") << 6.0 << false
                                     << QStringList{
                                            "Brenlow Tervex TX20: port Kv and delivered outlet temperature",
                                            "Min 136.00°",
                                            "Normal 160.00°",
                                            "Max 184.10°",
                                            "Outlet (°C)",
                                            "Cv (U.S. gpm at 1 psi)",
                                            "Kv (m³/h at 1 bar)"};
    QTest::newRow("U.S.") << 6.0 << true << QStringList{"Outlet (°F)", "150"};
    // At a flow of 500 no model fits, so the title gains the suffix saying the smallest model is
    // drawn.
    QTest::newRow("no model") << 500.0 << false
                              << QStringList{"Brenlow Tervex TX20: port Kv and delivered outlet temperature "
                                             "(no model suits; the smallest is shown)"};
}

void TestChartFigure::svgIsWellFormed() {
    QFETCH(double, flow);
    QFETCH(bool, us);
    QFETCH(QStringList, texts);
    const auto run = SizedRun(flow);
    ChartFigure figure = LayoutValveChart(BuildValveChart(*run), us ? USScheme() : MetricScheme());
    AppendNotes(figure, OperatingNotes(*run, NoteStyle::Brief));
    const std::string svg = RenderSvg(figure);
    // Text elements are gathered by content and polylines counted; readElementText moves the
    // reader past each text's end tag.
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QStringList seen;
    int polylines = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("text"))
            seen << xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("polyline"))
            ++polylines;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(polylines, 3);
    for (const QString& text : texts)
        QVERIFY2(seen.contains(text), qPrintable(text));
}

void TestChartFigure::plotsMapTheirValues() {
    const auto run = SizedRun(6.0);
    const ChartFigure f = LayoutValveChart(BuildValveChart(*run), MetricScheme());
    // The angle axis runs from 90 to 230: those ends land on the left and right edges, and 160
    // mapped to x and back is unchanged.
    QCOMPARE(f.kvPlot.X(90.0), f.kvPlot.left);
    QCOMPARE(f.kvPlot.X(230.0), f.kvPlot.left + f.kvPlot.width);
    QCOMPARE(f.kvPlot.ValueAtX(f.kvPlot.X(160.0)), 160.0);
    QVERIFY(f.kvPlot.yMax >= 5.5);
    QVERIFY(f.tempPlot.yMin <= 20.0 && f.tempPlot.yMax >= 80.0);
    QCOMPARE(QString::fromStdString(f.temperatureUnit), QStringLiteral("°C"));
    // The temperature plot's top lies below the Kv plot's bottom edge, so the two are stacked
    // without overlap.
    QVERIFY(f.tempPlot.top > f.kvPlot.top + f.kvPlot.height);
}

QTEST_GUILESS_MAIN(TestChartFigure)
#include "test_chartfigure.moc"
