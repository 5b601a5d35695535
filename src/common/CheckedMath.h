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

// x raised to the power 0.5.
// The three points of a run take the roots of the same cold and hot drops in
// turn: the last two answers are kept, which changes no bit of any result.
inline double Root(double x) {
    if (x < 0.0)
        throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    struct Kept {
        double x = -1.0;
        double root = 0.0;
    };
    thread_local Kept kept[2];
    thread_local int older = 0;
    for (const Kept& k : kept) {
        if (k.x == x && std::signbit(k.x) == std::signbit(x))
            return k.root;
    }
    Kept& slot = kept[older];
    older ^= 1;
    slot.root = std::pow(x, 0.5);
    slot.x = x;
    return slot.root;
}

} // namespace checked
