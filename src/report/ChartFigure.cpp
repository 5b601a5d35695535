/*
 * Lays out a valve chart as a list of primitive items in figure coordinates, then renders that
 * list as SVG. LayoutValveChart builds an upper Kv plot and a lower outlet-temperature plot, each
 * a Plot that maps values to pixels, then adds case markers and a legend; the helpers in the
 * anonymous namespace each return one Item. RenderSvg writes items in list order, so later items
 * paint over earlier ones, with numbers from Num and text through Escaped. AppendNotes runs after
 * layout, adding text below the current height and growing the figure.
 */
#include "ChartFigure.h"

#include "EUnit.h"
#include "EValue.h"
#include "FloatChars.h"
#include "NumberText.h"
#include "UnitScheme.h"

#include <algorithm>
#include <cmath>

namespace {

// Colours by use: hot-port curve, cold-port curve, delivered outlet line, text, inner grid lines,
// plot frames and case markers.
constexpr const char* kHot = "#c62828";
constexpr const char* kCold = "#1565c0";
constexpr const char* kOutlet = "#ad1457";
constexpr const char* kInk = "#222222";
constexpr const char* kFaint = "#e6e6e6";
constexpr const char* kFrame = "#888888";
constexpr const char* kMarker = "#555555";

using Item = ChartFigure::Item;

// Solid and width 1 unless told otherwise; legend swatches pass 2.0, case markers pass dashed.
Item Line(double x1, double y1, double x2, double y2, const char* stroke, double width = 1.0,
          bool dashed = false) {
    Item item;
    item.kind = Item::Kind::Line;
    item.xy = {x1, y1, x2, y2};
    item.stroke = stroke;
    item.width = width;
    item.dashed = dashed;
    return item;
}

// anchor follows Item's convention (-1 start, 0 middle, 1 end); rotate is in degrees about (x, y),
// as RenderSvg writes it.
Item Text(double x, double y, std::string text, int anchor = 0, double size = 11.0, bool bold = false,
          double rotate = 0.0, const char* fill = kInk) {
    Item item;
    item.kind = Item::Kind::Text;
    item.xy = {x, y};
    item.text = std::move(text);
    item.anchor = anchor;
    item.fontSize = size;
    item.bold = bold;
    item.rotate = rotate;
    item.fill = fill;
    return item;
}

// Circles always get a 1.8 stroke; xy holds centre and radius.
Item Circle(double cx, double cy, double r, const char* stroke, const char* fill) {
    Item item;
    item.kind = Item::Kind::Circle;
    item.xy = {cx, cy, r};
    item.stroke = stroke;
    item.fill = fill;
    item.width = 1.8;
    return item;
}

Item Rect(double x, double y, double w, double h, const char* stroke, const char* fill) {
    Item item;
    item.kind = Item::Kind::Rect;
    item.xy = {x, y, w, h};
    item.stroke = stroke;
    item.fill = fill;
    return item;
}

// A round step giving about `count` intervals over `span`: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int count) {
    // Zero, negative or NaN spans fail this test and get a step of 1.
    if (!(span > 0))
        return 1.0;
    // E.g. span 13.2, count 5: raw 2.64, power 1; 1 and 2 are too small, so the step is 5.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= m * power)
            return m * power;
    }
    return 10.0 * power;
}

std::string TickText(double value, double step) {
    // Decimals follow the step: 5 gives 0, 0.2 gives 1, 0.05 gives 2.
    const int decimals = step >= 1.0 ? 0 : step >= 0.1 ? 1 : 2;
    // Repeated additions of step can leave a tiny residue where zero is meant; it is snapped to
    // exact zero before formatting.
    if (std::fabs(value) < step * 1e-9)
        value = 0.0;
    return numbertext::Format(value, decimals);
}

void Frame(ChartFigure& f, const ChartFigure::Plot& p) {
    // White-filled, and pushed before grid and curves so they paint over it.
    f.items.push_back(Rect(p.left, p.top, p.width, p.height, kFrame, "#ffffff"));
}

void AngleGrid(ChartFigure& f, const ChartFigure::Plot& p, bool labels) {
    // Steps 10° through the travel range, with a tolerance so float sums still reach the end;
    // inner positions get a faint line (the frame covers the edges), and every 20° from the start
    // gets a label when labels is set.
    for (double a = kTravelStart; a <= kTravelEnd + 1e-9; a += 10.0) {
        const double x = p.X(a);
        if (a > kTravelStart && a < kTravelEnd)
            f.items.push_back(Line(x, p.top, x, p.top + p.height, kFaint));
        if (labels && std::fmod(a - kTravelStart, 20.0) == 0.0)
            f.items.push_back(Text(x, p.top + p.height + 15, numbertext::Format(a, 0)));
    }
}

void ValueGrid(ChartFigure& f, const ChartFigure::Plot& p, double step) {
    // Starts at the first multiple of step at or above yMin (yMin 12, step 5 gives 15) and runs to
    // yMax within tolerance; edge lines are skipped, but every tick gets a right-anchored label
    // left of the plot.
    for (double v = std::ceil(p.yMin / step) * step; v <= p.yMax + step * 1e-9; v += step) {
        const double y = p.Y(v);
        if (v > p.yMin + step * 1e-9 && v < p.yMax - step * 1e-9)
            f.items.push_back(Line(p.left, y, p.left + p.width, y, kFaint));
        f.items.push_back(Text(p.left - 6, y + 4, TickText(v, step), 1));
    }
}

// Pairs xs[i] with ys[i] through the plot's mapping; xs sets the count, so ys must be at least as
// long.
Item Polyline(const std::vector<double>& xs, const std::vector<double>& ys, const ChartFigure::Plot& p,
              const char* stroke) {
    Item item;
    item.kind = Item::Kind::Polyline;
    item.stroke = stroke;
    item.width = 2.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        item.xy.push_back(p.X(xs[i]));
        item.xy.push_back(p.Y(ys[i]));
    }
    return item;
}

} // namespace

ChartFigure LayoutValveChart(const ValveChart& chart, const unitscheme& scheme) {
    ChartFigure f;
    f.width = 680;
    f.height = 578; // the bottom strip stays free for the window's cursor readout
    // Label names for cases 0, 1 and 2, in the order the marker loop reads them.
    const char* caseNames[] = {"Min", "Normal", "Max"};

    std::string title = chart.model->name + ": port Kv and delivered outlet temperature";
    if (!chart.recommended)
        title += " (no model suits; the smallest is shown)";
    f.items.push_back(Text(f.width / 2, 17, title, 0, 14, true));

    // Upper plot: what each port offers, and what each case needs.
    ChartFigure::Plot& kv = f.kvPlot;
    kv.left = 64;
    kv.top = 72;
    kv.width = 552;
    kv.height = 250;
    kv.xMin = kTravelStart;
    kv.xMax = kTravelEnd;
    // The Kv axis must reach the model's Kvs and every case's hot and cold Kv.
    double kvTop = chart.model->kvs;
    for (const ValveChart::Case& c : chart.cases)
        kvTop = std::max({kvTop, c.hotKv, c.coldKv});
    // Headroom above the highest curve keeps the legend in the top right clear of it.
    const double kvStep = NiceStep(kvTop * 1.32, 5);
    kv.yMin = 0;
    // Rounds the padded top up to a whole step: kvTop 10 pads to 13.2, step 5, yMax 15.
    kv.yMax = std::ceil(kvTop * 1.32 / kvStep) * kvStep;
    // Frame, then grid, then curves: RenderSvg paints in list order.
    Frame(f, kv);
    AngleGrid(f, kv, false);
    ValueGrid(f, kv, kvStep);
    // Cv on the right, so U.S. engineers read their own coefficient.
    const double cvTop = KvToCv(kv.yMax);
    const double cvStep = NiceStep(cvTop, 5);
    for (double cv = 0; cv <= cvTop + cvStep * 1e-9; cv += cvStep) {
        // The Cv axis shares the Kv pixels: each round Cv value is placed at Kv = cv / kCvPerKv,
        // so its ticks need not meet the Kv grid.
        const double y = kv.Y(cv / kCvPerKv);
        f.items.push_back(Line(kv.left + kv.width, y, kv.left + kv.width + 4, y, kFrame));
        f.items.push_back(Text(kv.left + kv.width + 7, y + 4, TickText(cv, cvStep), -1));
    }
    // Rotated about their own position: -90 reads upward on the left, 90 downward on the right.
    f.items.push_back(Text(18, kv.top + kv.height / 2, "Kv (m³/h at 1 bar)", 0, 11, false, -90));
    f.items.push_back(Text(f.width - 12, kv.top + kv.height / 2, "Cv (U.S. gpm at 1 psi)", 0, 11, false, 90));
    // Both port curves take chart.angles as x.
    f.items.push_back(Polyline(chart.angles, chart.hotKv, kv, kHot));
    f.items.push_back(Polyline(chart.angles, chart.coldKv, kv, kCold));

    // Lower plot: the outlet temperature the valve delivers at each angle.
    ChartFigure::Plot& t = f.tempPlot;
    // Same left, width and angle range as the upper plot, so one x means the same angle in both;
    // it starts 36 below.
    t.left = kv.left;
    t.width = kv.width;
    t.top = kv.top + kv.height + 36;
    t.height = 160;
    t.xMin = kTravelStart;
    t.xMax = kTravelEnd;
    // A scratch EValue converts base-unit temperatures to the scheme's display unit; display
    // reuses it, each call overwriting the last stored value.
    EValue temperature;
    temperature.SetValueType(dim::Temperature);
    temperature.SetUnitScheme(scheme);
    // Stays empty when the scheme gives no temperature unit; the axis title then reads "Outlet
    // ()".
    f.temperatureUnit = temperature.Unit() != nullptr ? temperature.Unit()->name : std::string();
    const auto display = [&temperature](double kelvin) {
        temperature.SetRawVal(kelvin);
        return temperature.GetVal();
    };
    // The range covers both supply temperatures and every case's outlet, taken in display units so
    // the axis ticks are round in the unit shown.
    double low = display(std::min(chart.coldTemp, chart.hotTemp));
    double high = display(std::max(chart.coldTemp, chart.hotTemp));
    for (const ValveChart::Case& c : chart.cases) {
        low = std::min(low, display(c.outletTemp));
        high = std::max(high, display(c.outletTemp));
    }
    // A span under one unit widens: all values 60 give 59.5 to 60.5, NiceStep(1, 4) gives 0.5, and
    // the axis runs 59.5 to 60.5.
    if (high - low < 1.0) {
        low -= 0.5;
        high += 0.5;
    }
    const double tStep = NiceStep(high - low, 4);
    // Rounded outward to whole steps so every plotted value lies inside.
    t.yMin = std::floor(low / tStep) * tStep;
    t.yMax = std::ceil(high / tStep) * tStep;
    Frame(f, t);
    AngleGrid(f, t, true);
    ValueGrid(f, t, tStep);
    f.items.push_back(
        Text(18, t.top + t.height / 2, "Outlet (" + f.temperatureUnit + ")", 0, 11, false, -90));
    f.items.push_back(Text(t.left + t.width / 2, t.top + t.height + 32, "Opening angle (°)"));
    {
        // Undefined stretches (no flow at all) break the line.
        Item line;
        // Built here rather than with Polyline so NaN samples can split it into several items.
        line.kind = Item::Kind::Polyline;
        line.stroke = kOutlet;
        line.width = 2.0;
        for (std::size_t i = 0; i < chart.angles.size(); ++i) {
            if (std::isnan(chart.deliveredTemp[i])) {
                // A piece is kept only with at least two points (four coordinates); a lone point
                // between NaNs is dropped.
                if (line.xy.size() >= 4)
                    f.items.push_back(line);
                line.xy.clear();
                continue;
            }
            line.xy.push_back(t.X(chart.angles[i]));
            line.xy.push_back(t.Y(display(chart.deliveredTemp[i])));
        }
        // Flushes the piece still open after the last sample.
        if (line.xy.size() >= 4)
            f.items.push_back(line);
    }

    // The three cases across both plots.
    for (std::size_t j = 0; j < 3; ++j) {
        // Reads cases 0 to 2 by index, matching caseNames.
        const ValveChart::Case& c = chart.cases[j];
        // The marker is clamped into the travel range, but its label still shows the unclamped
        // angle.
        const double x = kv.X(std::clamp(c.angle, kTravelStart, kTravelEnd));
        f.items.push_back(Line(x, kv.top, x, kv.top + kv.height, kMarker, 1.0, true));
        f.items.push_back(Line(x, t.top, x, t.top + t.height, kMarker, 1.0, true));
        const std::string label = std::string(caseNames[j]) + " " + numbertext::Format(c.angle, 2) + "°";
        // Labels stack above the upper plot: Min 26 above Max's row, Normal 13 above it and bold,
        // Max at kv.top - 8.
        f.items.push_back(Text(x, kv.top - 8 - 13.0 * static_cast<double>(2 - j), label, 0, 10.5, j == 1));
        // Kv points above yMax are pinned to the plot's top edge.
        f.items.push_back(Circle(x, kv.Y(std::min(c.hotKv, kv.yMax)), 4.5, kHot, "#ffffff"));
        f.items.push_back(Circle(x, kv.Y(std::min(c.coldKv, kv.yMax)), 4.5, kCold, "#ffffff"));
        f.items.push_back(Circle(x, t.Y(display(c.outletTemp)), 4.5, kOutlet, "#ffffff"));
    }

    // Legend, top right inside the upper plot.
    const double lx = kv.left + kv.width - 150;
    const double ly = kv.top + 10;
    // The box runs from lx - 8 for 150 units, so it ends 8 short of the plot's right edge.
    f.items.push_back(Rect(lx - 8, ly - 4, 150, 58, "#cccccc", "#ffffff"));
    f.items.push_back(Line(lx, ly + 6, lx + 22, ly + 6, kHot, 2.0));
    f.items.push_back(Text(lx + 28, ly + 10, "Hot port offers", -1, 10.5));
    f.items.push_back(Line(lx, ly + 22, lx + 22, ly + 22, kCold, 2.0));
    f.items.push_back(Text(lx + 28, ly + 26, "Cold port offers", -1, 10.5));
    f.items.push_back(Circle(lx + 11, ly + 38, 4.5, kInk, "#ffffff"));
    f.items.push_back(Text(lx + 28, ly + 42, "Case needs", -1, 10.5));
    return f;
}

namespace {

// SVG wants a point whatever the user's locale: to_chars never writes a comma.
std::string Num(double v) {
    char buffer[64];
    // Fixed form with precision 1, e.g. 12.345 gives "12.3"; written ends the characters.
    const auto written = floatchars::ToChars(buffer, buffer + sizeof buffer, v, floatchars::Form::Fixed, 1);
    return std::string(buffer, written.ptr);
}

// Escapes the four characters that would break element text or a double-quoted attribute; every
// other byte, UTF-8 included, passes through.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Paint(const ChartFigure::Item& item) {
    // An empty fill becomes "none", leaving the shape hollow; stroke attributes are written only
    // when a stroke is set, dashed items getting a 4-on, 3-off pattern.
    std::string out = " fill=\"" + (item.fill.empty() ? std::string("none") : item.fill) + "\"";
    if (!item.stroke.empty()) {
        out += " stroke=\"" + item.stroke + "\" stroke-width=\"" + Num(item.width) + "\"";
        if (item.dashed)
            out += " stroke-dasharray=\"4 3\"";
    }
    return out;
}

} // namespace

std::string RenderSvg(const ChartFigure& f) {
    // width and height equal the viewBox, so one figure unit is one pixel at natural size.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"valve-chart\" viewBox=\"0 0 " +
                      Num(f.width) + " " + Num(f.height) + "\" width=\"" + Num(f.width) + "\" height=\"" +
                      Num(f.height) + "\" font-family=\"Arial, Helvetica, sans-serif\" role=\"img\">\n";
    for (const ChartFigure::Item& item : f.items) {
        switch (item.kind) {
        case ChartFigure::Item::Kind::Line:
            svg += "<line x1=\"" + Num(item.xy[0]) + "\" y1=\"" + Num(item.xy[1]) + "\" x2=\"" +
                   Num(item.xy[2]) + "\" y2=\"" + Num(item.xy[3]) + "\"" + Paint(item) + "/>\n";
            break;
        case ChartFigure::Item::Kind::Polyline: {
            svg += "<polyline points=\"";
            // Walks coordinate pairs; the i + 1 bound ignores a trailing odd value.
            for (std::size_t i = 0; i + 1 < item.xy.size(); i += 2) {
                if (i > 0)
                    svg += ' ';
                svg.append(Num(item.xy[i])).append(",").append(Num(item.xy[i + 1]));
            }
            svg.append("\"").append(Paint(item)).append(" stroke-linejoin=\"round\"/>\n");
            break;
        }
        case ChartFigure::Item::Kind::Circle:
            svg += "<circle cx=\"" + Num(item.xy[0]) + "\" cy=\"" + Num(item.xy[1]) + "\" r=\"" +
                   Num(item.xy[2]) + "\"" + Paint(item) + "/>\n";
            break;
        case ChartFigure::Item::Kind::Rect:
            svg += "<rect x=\"" + Num(item.xy[0]) + "\" y=\"" + Num(item.xy[1]) + "\" width=\"" +
                   Num(item.xy[2]) + "\" height=\"" + Num(item.xy[3]) + "\"" + Paint(item) + "/>\n";
            break;
        case ChartFigure::Item::Kind::Text: {
            // Maps the sign of Item::anchor to SVG text-anchor.
            const char* anchor = item.anchor < 0 ? "start" : item.anchor > 0 ? "end" : "middle";
            svg += "<text x=\"" + Num(item.xy[0]) + "\" y=\"" + Num(item.xy[1]) + "\" font-size=\"" +
                   Num(item.fontSize) + "\" text-anchor=\"" + anchor + "\" fill=\"" + item.fill + "\"";
            if (item.bold)
                svg += " font-weight=\"bold\"";
            if (item.rotate != 0.0) {
                svg += " transform=\"rotate(" + Num(item.rotate) + " " + Num(item.xy[0]) + " " +
                       Num(item.xy[1]) + ")\"";
            }
            // Appended piece by piece: GCC 12 misreads `">" + std::string&&` (-Wrestrict).
            svg += '>';
            svg += Escaped(item.text);
            svg += "</text>\n";
            break;
        }
        }
    }
    svg += "</svg>";
    return svg;
}

void AppendNotes(ChartFigure& figure, const std::vector<std::string>& notes) {
    // No notes leave items and height unchanged.
    if (notes.empty())
        return;
    // The heading sits 4 below the current height; each note is 16 lower, left-aligned with the Kv
    // plot and in its own colour.
    double y = figure.height + 4;
    figure.items.push_back(Text(figure.kvPlot.left, y, "Notes", -1, 11.5, true));
    for (const std::string& note : notes) {
        y += 16;
        figure.items.push_back(Text(figure.kvPlot.left, y, note, -1, 11, false, 0.0, "#8a4b00"));
    }
    // Height ends 10 past the last baseline: two notes on a 578 figure put the heading at 582,
    // notes at 598 and 614, height 624.
    figure.height = y + 10;
}
