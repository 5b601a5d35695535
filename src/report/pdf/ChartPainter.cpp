#include "ChartPainter.h"

#include "ChartFigure.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

namespace {

QColor Colour(const std::string& name) {
    return QColor(QString::fromStdString(name));
}

void PaintText(QPainter& painter, const ChartFigure::Item& item) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(item.fontSize));
    font.setBold(item.bold);
    painter.setFont(font);
    painter.setPen(Colour(item.fill.empty() ? std::string("#222222") : item.fill));
    const QString text = QString::fromStdString(item.text);
    const double textWidth = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    const double dx = item.anchor < 0 ? 0.0 : item.anchor > 0 ? -textWidth : -textWidth / 2;
    painter.save();
    painter.translate(item.xy[0], item.xy[1]);
    painter.rotate(item.rotate);
    painter.drawText(QPointF(dx, 0), text);
    painter.restore();
}

} // namespace

void PaintChartFigure(QPainter& painter, const ChartFigure& figure) {
    painter.save();
    for (const ChartFigure::Item& item : figure.items) {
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
        case ChartFigure::Item::Kind::Polyline: {
            QPolygonF polygon;
            for (std::size_t i = 0; i + 1 < item.xy.size(); i += 2)
                polygon << QPointF(item.xy[i], item.xy[i + 1]);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(polygon);
            break;
        }
        case ChartFigure::Item::Kind::Circle:
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.drawEllipse(QPointF(item.xy[0], item.xy[1]), item.xy[2], item.xy[2]);
            break;
        case ChartFigure::Item::Kind::Rect:
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.drawRect(QRectF(item.xy[0], item.xy[1], item.xy[2], item.xy[3]));
            break;
        case ChartFigure::Item::Kind::Text:
            PaintText(painter, item);
            break;
        }
    }
    painter.restore();
}
