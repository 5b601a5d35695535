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

    std::int32_t count() const { return count_; }
    double x(std::int32_t index) const { return xs_[static_cast<std::size_t>(index)]; }
    double y(std::int32_t index) const { return ys_[static_cast<std::size_t>(index)]; }

private:
    std::unique_ptr<double[]> xs_;
    std::unique_ptr<double[]> ys_;
    std::int32_t count_;
};
