#include "ValveChartWidget.h"

#include "ChartPainter.h"
#include "EValue.h"
#include "NumberText.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QString Num(double value) {
    return QString::fromStdString(numbertext::Format(value, 2));
}

} // namespace

ValveChartWidget::ValveChartWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ValveChartWidget::ShowRun(const SizingRun* run, const unitscheme& scheme) {
    scheme_ = &scheme;
    if (run == nullptr) {
        figure_.reset();
        chart_.reset();
    } else {
        chart_ = BuildValveChart(*run);
        inputs_ = run->inputs;
        figure_ = LayoutValveChart(*chart_, scheme);
    }
    readout_ = cursorX_ >= 0 ? ReadoutAt(cursorX_) : QString();
    update();
}

QTransform ValveChartWidget::FigureTransform() const {
    if (!figure_)
        return {};
    const double scale = std::min(width() / figure_->width, height() / figure_->height);
    QTransform transform;
    transform.translate((width() - figure_->width * scale) / 2, (height() - figure_->height * scale) / 2);
    transform.scale(scale, scale);
    return transform;
}

QString ValveChartWidget::ReadoutAt(double figureX) const {
    if (!figure_ || !chart_)
        return {};
    const ChartFigure::Plot& plot = figure_->kvPlot;
    if (figureX < plot.left || figureX > plot.left + plot.width)
        return {};
    const double angle = plot.ValueAtX(figureX);
    const double hot = chart_->model->GetHotKv(angle);
    const double cold = chart_->model->GetColdKv(angle);
    QString text = QStringLiteral("%1°   Hot Kv %2 (Cv %3)   Cold Kv %4 (Cv %5)")
                       .arg(Num(angle), Num(hot), Num(KvToCv(hot)), Num(cold), Num(KvToCv(cold)));
    if (const auto kelvin = DeliveredOutletTemp(*chart_->model, inputs_, angle)) {
        EValue temperature(*kelvin);
        temperature.SetValueType(dim::Temperature);
        temperature.SetUnitScheme(*scheme_);
        text += QStringLiteral("   Outlet %1").arg(QString::fromStdString(temperature.GetValUnits()));
    }
    return text;
}

void ValveChartWidget::mouseMoveEvent(QMouseEvent* event) {
    if (figure_) {
        const QPointF p = FigureTransform().inverted().map(event->position());
        cursorX_ = p.x() >= figure_->kvPlot.left && p.x() <= figure_->kvPlot.left + figure_->kvPlot.width
                       ? p.x()
                       : -1;
        readout_ = cursorX_ >= 0 ? ReadoutAt(cursorX_) : QString();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ValveChartWidget::leaveEvent(QEvent* event) {
    cursorX_ = -1;
    readout_.clear();
    update();
    QWidget::leaveEvent(event);
}

void ValveChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!figure_) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(
            rect(), Qt::AlignCenter,
            tr("Press \"Update Results\" on the Plant Info page to draw the valve characteristic."));
        return;
    }

    painter.setTransform(FigureTransform());
    PaintChartFigure(painter, *figure_);

    if (cursorX_ >= 0) {
        const ChartFigure::Plot& kv = figure_->kvPlot;
        const ChartFigure::Plot& t = figure_->tempPlot;
        painter.setPen(QPen(QColor(0, 0, 0, 140), 1.0));
        painter.drawLine(QPointF(cursorX_, kv.top), QPointF(cursorX_, kv.top + kv.height));
        painter.drawLine(QPointF(cursorX_, t.top), QPointF(cursorX_, t.top + t.height));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        painter.setFont(font);
        const QRectF box(kv.left, figure_->height - 19, kv.width, 17);
        painter.fillRect(box, QColor(255, 255, 240));
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(box, Qt::AlignCenter, readout_);
    }
}
