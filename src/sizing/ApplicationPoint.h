/*
 * Holds the seventeen values of one operating point as EValue members, which the constructor gives
 * their dimensions. Copying is refused, so a point is passed by reference.
 */
#pragma once

#include "EValue.h"

// One operating point of a sizing run, in base units.
struct ApplicationPoint {
    ApplicationPoint();
    ApplicationPoint(const ApplicationPoint&) = delete;
    ApplicationPoint& operator=(const ApplicationPoint&) = delete;

    EValue outletTemp;
    EValue hotTemp;
    EValue coldTemp;
    EValue coldPressure;
    EValue hotFlow;
    // Gets no dimension and is not read by the case listing.
    EValue spare;
    EValue hotPressure;
    EValue coldFlow;
    EValue outletFlow;
    EValue hotKv;
    EValue coldKv;
    EValue totalKv;
    EValue angle;
    EValue actualColdFlow;
    EValue actualHotFlow;
    EValue coldPDrop;
    EValue hotPDrop;
};
