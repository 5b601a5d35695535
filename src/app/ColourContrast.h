#pragma once

#include <QColor>

// Contrast as the web's accessibility guidelines measure it: the relative
// luminance of sRGB colours, and the ratio (L1 + 0.05) / (L2 + 0.05) of the
// lighter to the darker, from 1 (none) to 21 (black on white). Text wants
// 4.5 against what is behind it.
inline constexpr double kTextContrast = 4.5;

double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);
// `colour` made darker, keeping its hue and saturation, until it stands out
// from `against` by `ratio`; `colour` itself when it already does. Black at
// the latest.
QColor DarkerOfHue(const QColor& colour, const QColor& against, double ratio);
