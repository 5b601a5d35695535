#pragma once

#include "ValveChart.h"

#include <string>
#include <vector>

class unitscheme;

// A valve characteristic chart laid out once as plain drawing primitives, so
// the report (SVG) and the window (QPainter) draw the very same picture.
struct ChartFigure {
    struct Item {
        enum class Kind { Line, Polyline, Circle, Text, Rect };
        Kind kind = Kind::Line;
        std::vector<double> xy; // x1 y1 x2 y2 ... (Rect: x y w h; Circle: cx cy r)
        std::string stroke;     // "#rrggbb", empty for none
        std::string fill;       // "#rrggbb", empty for none
        double width = 1.0;
        bool dashed = false;
        std::string text; // UTF-8
        double fontSize = 11.0;
        bool bold = false;
        int anchor = 0;      // -1 start, 0 middle, 1 end
        double rotate = 0.0; // degrees, about the text's position
    };

    // Where a plot sits on the figure and which values its edges stand for.
    struct Plot {
        double left = 0, top = 0, width = 0, height = 0;
        double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
        double X(double value) const { return left + (value - xMin) / (xMax - xMin) * width; }
        double Y(double value) const { return top + height - (value - yMin) / (yMax - yMin) * height; }
        double ValueAtX(double x) const { return xMin + (x - left) / width * (xMax - xMin); }
    };

    double width = 0;
    double height = 0;
    std::vector<Item> items;
    Plot kvPlot;
    Plot tempPlot;
    std::string temperatureUnit; // of the lower plot, e.g. "°C"
};

// Lays out `chart` with temperatures in `scheme`'s unit.
ChartFigure LayoutValveChart(const ValveChart& chart, const unitscheme& scheme);

// The figure as a standalone inline SVG element.
std::string RenderSvg(const ChartFigure& figure);

// Writes `notes` under the figure, which grows to hold them.
void AppendNotes(ChartFigure& figure, const std::vector<std::string>& notes);
