/*
 * Draws a ChartFigure's items in order with QPainter, each with its own pen and brush, so one
 * figure serves screen and PDF. Polylines are thinned first by a recursive simplification that
 * keeps only the points bending away from the chord by more than a tolerance. Text is measured to
 * honour its anchor and is rotated about its anchor point. The painter's state is saved and
 * restored around the whole figure.
 */
#include "ChartPainter.h"

#include "ChartFigure.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <vector>

namespace {

QColor Colour(const std::string& name) {
    return QColor(QString::fromStdString(name));
}

// The curves are sampled finely and are mostly straight between the port
// table's points; dropping points that lie within a hundredth of a unit of
// the line through their neighbours draws the same curve with a fraction of
// the segments, which keeps a long document small and quick to write.
void KeepBends(const std::vector<double>& xy, std::size_t first, std::size_t last, std::vector<bool>& keep) {
    constexpr double kTolerance = 0.01;
    // xy holds interleaved pairs, so point i is at 2i and 2i+1.
    const double x0 = xy[2 * first], y0 = xy[2 * first + 1];
    const double dx = xy[2 * last] - x0, dy = xy[2 * last + 1] - y0;
    const double length = std::hypot(dx, dy);
    double worst = 0;
    std::size_t worstAt = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double px = xy[2 * i] - x0, py = xy[2 * i + 1] - y0;
        // Perpendicular distance to the chord is the cross product divided by the chord's length;
        // when the ends coincide, it is the plain distance from the first end.
        const double distance = length > 0 ? std::fabs(dx * py - dy * px) / length : std::hypot(px, py);
        if (distance > worst) {
            worst = distance;
            worstAt = i;
        }
    }
    // Every point lies within tolerance, so the ends alone draw this span; (0,0), (1,0.005), (2,0)
    // drops the middle point.
    if (worst <= kTolerance)
        return;
    keep[worstAt] = true;
    // Recursion splits at the kept point, and each call marks only indices strictly between its
    // ends.
    KeepBends(xy, first, worstAt, keep);
    KeepBends(xy, worstAt, last, keep);
}

QPolygonF Polyline(const std::vector<double>& xy) {
    // An odd trailing coordinate is ignored by the integer division.
    const std::size_t count = xy.size() / 2;
    QPolygonF polygon;
    if (count == 0)
        return polygon;
    std::vector<bool> keep(count, false);
    // Both ends are always kept, so a single point gives one vertex.
    keep.front() = keep.back() = true;
    // Two or fewer points leave nothing between the ends to test.
    if (count > 2)
        KeepBends(xy, 0, count - 1, keep);
    for (std::size_t i = 0; i < count; ++i) {
        if (keep[i])
            polygon << QPointF(xy[2 * i], xy[2 * i + 1]);
    }
    return polygon;
}

void PaintText(QPainter& painter, const ChartFigure::Item& item) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(item.fontSize));
    font.setBold(item.bold);
    painter.setFont(font);
    // Text without a fill colour is drawn dark grey.
    painter.setPen(Colour(item.fill.empty() ? std::string("#222222") : item.fill));
    const QString text = QString::fromStdString(item.text);
    // Measured against the painter's device, so the width fits the output's resolution.
    const double textWidth = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    // A negative anchor starts the text at the point and a positive one ends it there; zero
    // centres it, so a label 40 wide gets dx -20.
    const double dx = item.anchor < 0 ? 0.0 : item.anchor > 0 ? -textWidth : -textWidth / 2;
    painter.save();
    // Translating before rotating turns the text about its anchor point rather than about the
    // figure's origin.
    painter.translate(item.xy[0], item.xy[1]);
    painter.rotate(item.rotate);
    painter.drawText(QPointF(dx, 0), text);
    painter.restore();
}

} // namespace

void PaintChartFigure(QPainter& painter, const ChartFigure& figure) {
    painter.save();
    for (const ChartFigure::Item& item : figure.items) {
        // An item without a stroke colour gets no outline.
        QPen pen = item.stroke.empty() ? QPen(Qt::NoPen) : QPen(Colour(item.stroke), item.width);
        if (item.dashed)
            pen.setDashPattern({4.0 / item.width, 3.0 / item.width});
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        const QBrush brush = item.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(Colour(item.fill));
        switch (item.kind) {
        case ChartFigure::Item::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(QPointF(item.xy[0], item.xy[1]), QPointF(item.xy[2], item.xy[3]));
            break;
        case ChartFigure::Item::Kind::Polyline:
            painter.setPen(pen);
            // A polyline is never filled, whatever the item's fill.
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(Polyline(item.xy));
            break;
        case ChartFigure::Item::Kind::Circle:
            painter.setPen(pen);
            painter.setBrush(brush);
            // The third value is the radius of both axes.
            painter.drawEllipse(QPointF(item.xy[0], item.xy[1]), item.xy[2], item.xy[2]);
            break;
        case ChartFigure::Item::Kind::Rect:
            painter.setPen(pen);
            painter.setBrush(brush);
            // The four values are x, y, width and height.
            painter.drawRect(QRectF(item.xy[0], item.xy[1], item.xy[2], item.xy[3]));
            break;
        case ChartFigure::Item::Kind::Text:
            PaintText(painter, item);
            break;
        }
    }
    painter.restore();
}
