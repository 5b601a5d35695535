#pragma once

#include "ChartFigure.h"
#include "ValveChart.h"

#include <QWidget>

#include <optional>

class unitscheme;

// The valve characteristic chart of the last sizing, drawn from the same
// figure as the report's, scaled to the widget, with a readout of angle, port
// Kv/Cv and delivered temperature under the mouse.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QTransform FigureTransform() const;

    std::optional<ChartFigure> figure_;
    std::optional<ValveChart> chart_;
    SizingInputs inputs_;
    const unitscheme* scheme_ = nullptr;
    double cursorX_ = -1; // figure coordinates; negative: no cursor
    QString readout_;
};
