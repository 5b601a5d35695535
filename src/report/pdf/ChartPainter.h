#pragma once

class QPainter;
struct ChartFigure;

// Draws `figure` in its own coordinates through the painter's transform: the
// window's chart page and the data sheet share this one drawing, as vectors.
void PaintChartFigure(QPainter& painter, const ChartFigure& figure);
