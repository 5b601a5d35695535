#pragma once

#include <stdexcept>

// A floating-point fault in the engine's own arithmetic. The engine checks its
// operations itself rather than enabling processor traps, which would also
// fire inside the toolkit and the C library.
class ArithmeticFault : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };

    explicit ArithmeticFault(Kind kind) : std::runtime_error(MessageFor(kind)) {}

    static const char* MessageFor(Kind kind) {
        switch (kind) {
        case Kind::DivisionByZero:
            return "Floating point division by zero";
        case Kind::InvalidOperation:
            return "Invalid floating point operation";
        case Kind::Overflow:
            return "Floating point overflow";
        }
        return "";
    }
};
