#pragma once

#include "ChartFigure.h"
#include "ValveChart.h"

#include <QWidget>

#include <optional>

class unitscheme;

// The valve characteristic chart of the last sizing, drawn from the same
// figure as the report's, scaled to the widget, with a readout of angle, port
// Kv/Cv and delivered temperature under the mouse. The arrow keys move the
// readout along the opening angle too, from the operating angle on; what it
// says is the chart's description for a screen reader.
class ValveChartWidget : public QWidget {
    Q_OBJECT

public:
    explicit ValveChartWidget(QWidget* parent = nullptr);

    // Draws `run` (none: a hint to size first) with temperatures in `scheme`.
    void ShowRun(const SizingRun* run, const unitscheme& scheme);

    bool HasChart() const { return figure_.has_value(); }
    const ChartFigure* Figure() const { return figure_ ? &*figure_ : nullptr; }
    // The readout at a figure x coordinate, as the mouse would show it there.
    QString ReadoutAt(double figureX) const;
    // The opening angle the readout stands at; none without one.
    std::optional<double> ReadoutAngle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QTransform FigureTransform() const;
    // Puts the readout at `figureX`, or takes it away for a negative one.
    void SetCursor(double figureX);

    std::optional<ChartFigure> figure_;
    std::optional<ValveChart> chart_;
    SizingInputs inputs_;
    double operatingAngle_ = 0;
    const unitscheme* scheme_ = nullptr;
    double cursorX_ = -1; // figure coordinates; negative: no cursor
    QString readout_;
};
