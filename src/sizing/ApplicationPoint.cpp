/*
 * Gives each dimensioned member of an operating point its dimension, so that it converts and
 * labels itself in the right units.
 */
#include "ApplicationPoint.h"

// The Kv members and spare get no dimension here.
ApplicationPoint::ApplicationPoint() {
    outletTemp.SetValueType(dim::Temperature);
    hotTemp.SetValueType(dim::Temperature);
    coldTemp.SetValueType(dim::Temperature);
    coldPressure.SetValueType(dim::Pressure);
    hotPressure.SetValueType(dim::Pressure);
    hotFlow.SetValueType(dim::Flow);
    coldFlow.SetValueType(dim::Flow);
    outletFlow.SetValueType(dim::Flow);
    angle.SetValueType(dim::Angle);
    actualColdFlow.SetValueType(dim::Flow);
    actualHotFlow.SetValueType(dim::Flow);
    coldPDrop.SetValueType(dim::Pressure);
    hotPDrop.SetValueType(dim::Pressure);
}
