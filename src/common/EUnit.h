#pragma once

#include "EDimensions.h"

#include <string>

// A display unit. Units are made once, live for the whole run and are only
// ever referred to by pointer.
struct EUnit {
    using Conversion = double (*)(double);

    EUnit(const EDimensions& dimension, std::string unitName, Conversion to, Conversion from)
        : name(std::move(unitName)), toDisplay(to), fromDisplay(from), dimensions(dimension) {}
    EUnit(const EUnit&) = delete;
    EUnit& operator=(const EUnit&) = delete;

    std::string name; // UTF-8 inside the program
    Conversion toDisplay;
    Conversion fromDisplay;
    EDimensions dimensions;
};
