#pragma once

#include "ArithmeticFault.h"

#include <cmath>

// Arithmetic that raises ArithmeticFault where a trapping FPU would fault:
// division by zero, invalid operations (0/0, 0*inf, inf-inf, root of a
// negative) and overflow of finite operands. Underflow and inexact results are
// not faults.
namespace checked {

inline bool Finite2(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

inline double Checked(double result, double a, double b) {
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b))
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    if (std::isinf(result) && Finite2(a, b))
        throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
    return result;
}

inline double Add(double a, double b) {
    return Checked(a + b, a, b);
}
inline double Sub(double a, double b) {
    return Checked(a - b, a, b);
}
inline double Mul(double a, double b) {
    return Checked(a * b, a, b);
}

inline double Div(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
        if (std::isfinite(a))
            throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero);
    }
    return Checked(a / b, a, b);
}

// x raised to the power 0.5, as the correctly rounded square root: IEEE 754
// fixes its every bit on every processor, where the C library's pow(x, 0.5)
// takes other paths on processors with fused multiply-add. A zero of either
// sign has the root +0, as pow gives it.
inline double Root(double x) {
    if (x < 0.0)
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    return x == 0.0 ? 0.0 : std::sqrt(x);
}

} // namespace checked
