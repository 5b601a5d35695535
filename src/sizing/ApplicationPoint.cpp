#include "ApplicationPoint.h"

ApplicationPoint::ApplicationPoint() {
    outletTemp.SetValueType("Temperature");
    hotTemp.SetValueType("Temperature");
    coldTemp.SetValueType("Temperature");
    coldPressure.SetValueType("Pressure");
    hotPressure.SetValueType("Pressure");
    hotFlow.SetValueType("Flow");
    coldFlow.SetValueType("Flow");
    outletFlow.SetValueType("Flow");
    angle.SetValueType("Angle");
    actualColdFlow.SetValueType("Flow");
    actualHotFlow.SetValueType("Flow");
    coldPDrop.SetValueType("Pressure");
    hotPDrop.SetValueType("Pressure");
}
