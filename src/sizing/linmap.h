#pragma once

#include <cstdint>
#include <memory>

// A fixed-size piecewise-linear table, x ascending.
class linmap {
public:
    explicit linmap(std::int32_t count);

    void SetPoint(std::int32_t index, double x, double y);
    // Outside [xs[0], xs[count-1]] the table has no value: ArithmeticFault
    // (division by zero).
    double Interpolate(double x) const;

private:
    std::unique_ptr<double[]> xs_;
    std::unique_ptr<double[]> ys_;
    std::int32_t count_;
};
