/*
 * Keeps a fixed number of (x, y) points in two parallel arrays, filled by SetPoint before use,
 * with x ascending. Interpolate blends the two neighbouring y values linearly and throws for any x
 * beyond the end points.
 */
#include "linmap.h"

#include "ArithmeticFault.h"

linmap::linmap(std::int32_t count)
    : xs_(std::make_unique<double[]>(static_cast<std::size_t>(count))),
      ys_(std::make_unique<double[]>(static_cast<std::size_t>(count))), count_(count) {}

void linmap::SetPoint(std::int32_t index, double x, double y) {
    xs_[static_cast<std::size_t>(index)] = x;
    ys_[static_cast<std::size_t>(index)] = y;
}

double linmap::Interpolate(double x) const {
    const double* xs = xs_.get();
    const double* ys = ys_.get();
    if (x < xs[0] || x > xs[count_ - 1])
        throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero);
    std::int32_t i = 0;
    // An x equal to a point takes the lower segment: points 0, 90, 140 and x = 90 give i = 0 and
    // exactly ys[1].
    while (x > xs[i + 1])
        ++i;
    const double d = xs[i + 1] - xs[i];
    double result = (xs[i + 1] - x) / d * ys[i];
    result += (x - xs[i]) / d * ys[i + 1];
    return result;
}
