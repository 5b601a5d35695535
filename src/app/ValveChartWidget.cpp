/*
 * Shows the chart figure of a sizing run, scaled and centred in the widget, with a vertical cursor
 * and a readout under the plots. The mouse, focus and keys all move the cursor through SetCursor,
 * which keeps the figure x, rebuilds the readout, sets the description for a screen reader and
 * repaints. FigureTransform maps figure coordinates to widget pixels, and its inverse maps the
 * mouse back. A negative cursor x stands for no cursor.
 */
#include "ValveChartWidget.h"

#include "ChartPainter.h"
#include "EValue.h"
#include "NumberText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QString Num(double value) {
    return QString::fromStdString(numbertext::Format(value, 2));
}

} // namespace

ValveChartWidget::ValveChartWidget(QWidget* parent) : QWidget(parent) {
    // Tracking brings move events without a pressed button, so the readout follows the pointer.
    setMouseTracking(true);
    // paintEvent fills the whole rectangle with white first, so nothing behind the widget needs
    // drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    SetCursor(-1);
}

void ValveChartWidget::ShowRun(const SizingRun* run, const unitscheme& scheme) {
    // Only the address of scheme is kept; ReadoutAt reads it later, so it must stay alive while a
    // chart is shown.
    scheme_ = &scheme;
    if (run == nullptr) {
        figure_.reset();
        chart_.reset();
    } else {
        chart_ = BuildValveChart(*run);
        inputs_ = run->inputs;
        figure_ = LayoutValveChart(*chart_, scheme);
        operatingAngle_ = run->angle;
    }
    // The cursor keeps its figure x across runs and its readout is rebuilt for the new chart; with
    // no figure it is taken away.
    SetCursor(figure_ ? cursorX_ : -1);
}

void ValveChartWidget::SetCursor(double figureX) {
    cursorX_ = figureX;
    readout_ = cursorX_ >= 0 ? ReadoutAt(cursorX_) : QString();
    if (!figure_)
        setAccessibleDescription(tr("Empty until \"Update Results\" on the Plant Info page"));
    else if (readout_.isEmpty())
        setAccessibleDescription(tr("Arrow keys move the readout along the opening angle"));
    else
        setAccessibleDescription(readout_);
    update();
}

std::optional<double> ValveChartWidget::ReadoutAngle() const {
    if (!figure_ || cursorX_ < 0)
        return std::nullopt;
    return figure_->kvPlot.ValueAtX(cursorX_);
}

QTransform ValveChartWidget::FigureTransform() const {
    if (!figure_)
        return {};
    // The smaller ratio keeps the aspect: a 600×400 figure in a 900×400 widget gets scale 1 and is
    // moved 150 pixels right to centre it.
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
    // Outside the Kv plot's span there is no angle to read.
    if (figureX < plot.left || figureX > plot.left + plot.width)
        return {};
    const double angle = plot.ValueAtX(figureX);
    const double hot = chart_->model->GetHotKv(angle);
    const double cold = chart_->model->GetColdKv(angle);
    QString text = QStringLiteral("%1°   Hot Kv %2 (Cv %3)   Cold Kv %4 (Cv %5)")
                       .arg(Num(angle), Num(hot), Num(KvToCv(hot)), Num(cold), Num(KvToCv(cold)));
    // The outlet temperature is added only where DeliveredOutletTemp gives a value for this angle.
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
        // The pointer is mapped through the inverse transform into figure coordinates, where the
        // plot bounds are.
        const QPointF p = FigureTransform().inverted().map(event->position());
        SetCursor(p.x() >= figure_->kvPlot.left && p.x() <= figure_->kvPlot.left + figure_->kvPlot.width
                      ? p.x()
                      : -1);
    }
    QWidget::mouseMoveEvent(event);
}

void ValveChartWidget::leaveEvent(QEvent* event) {
    // The keys' readout stays while they have the chart.
    if (!hasFocus())
        SetCursor(-1);
    QWidget::leaveEvent(event);
}

void ValveChartWidget::focusInEvent(QFocusEvent* event) {
    // On focus with no cursor, the readout starts at the operating angle, clamped so an angle off
    // the axis lands on its nearer end.
    if (figure_ && cursorX_ < 0)
        SetCursor(figure_->kvPlot.X(std::clamp(operatingAngle_, figure_->kvPlot.xMin, figure_->kvPlot.xMax)));
    QWidget::focusInEvent(event);
}

// A degree a press, ten with Shift or a page key; Home and End go to the ends.
void ValveChartWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<double> angle = ReadoutAngle();
    if (!angle) {
        QWidget::keyPressEvent(event);
        return;
    }
    const ChartFigure::Plot& plot = figure_->kvPlot;
    const double step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    double to = *angle;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // The tiny offset absorbs rounding in an angle read back from an x: from 30 Left goes to
        // 29, from 30.4 to 30, and from 30.0000000001 still to 29.
        to = std::ceil(*angle - step - 1e-9);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        to = std::floor(*angle + step + 1e-9);
        break;
    case Qt::Key_PageDown:
        to = std::ceil(*angle - 10 - 1e-9);
        break;
    case Qt::Key_PageUp:
        to = std::floor(*angle + 10 + 1e-9);
        break;
    case Qt::Key_Home:
        to = plot.xMin;
        break;
    case Qt::Key_End:
        to = plot.xMax;
        break;
    default:
        // Keys not handled here go to the base class, so Tab still moves focus.
        QWidget::keyPressEvent(event);
        return;
    }
    // Every move is clamped to the axis range and turned back into a figure x, so the cursor never
    // leaves the plot.
    SetCursor(plot.X(std::clamp(to, plot.xMin, plot.xMax)));
}

void ValveChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!figure_) {
        // A hint, in grey, yet 4.5:1 on the white like any text.
        painter.setPen(QColor(0x76, 0x76, 0x76));
        painter.drawText(
            rect(), Qt::AlignCenter,
            tr("Press \"Update Results\" on the Plant Info page to draw the valve characteristic."));
        return;
    }

    // From here on drawing is in figure coordinates, so the cursor and readout box scale with the
    // chart.
    painter.setTransform(FigureTransform());
    PaintChartFigure(painter, *figure_);

    if (cursorX_ >= 0) {
        const ChartFigure::Plot& kv = figure_->kvPlot;
        const ChartFigure::Plot& t = figure_->tempPlot;
        painter.setPen(QPen(QColor(0, 0, 0, 140), 1.0));
        // One line at the same x crosses both the Kv plot and the temperature plot.
        painter.drawLine(QPointF(cursorX_, kv.top), QPointF(cursorX_, kv.top + kv.height));
        painter.drawLine(QPointF(cursorX_, t.top), QPointF(cursorX_, t.top + t.height));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        painter.setFont(font);
        // The box spans the Kv plot, 17 units high, its foot 2 units above the figure's bottom.
        const QRectF box(kv.left, figure_->height - 19, kv.width, 17);
        painter.fillRect(box, QColor(255, 255, 240));
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(box, Qt::AlignCenter, readout_);
    }
}
