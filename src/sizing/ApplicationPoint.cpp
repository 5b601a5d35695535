#include "ApplicationPoint.h"

namespace {

// Worked out once: a sizing run makes three points of thirteen dimensioned values.
constexpr EDimensions kTemperature("Temperature");
constexpr EDimensions kPressure("Pressure");
constexpr EDimensions kFlow("Flow");
constexpr EDimensions kAngle("Angle");

} // namespace

ApplicationPoint::ApplicationPoint() {
    outletTemp.SetValueType(kTemperature);
    hotTemp.SetValueType(kTemperature);
    coldTemp.SetValueType(kTemperature);
    coldPressure.SetValueType(kPressure);
    hotPressure.SetValueType(kPressure);
    hotFlow.SetValueType(kFlow);
    coldFlow.SetValueType(kFlow);
    outletFlow.SetValueType(kFlow);
    angle.SetValueType(kAngle);
    actualColdFlow.SetValueType(kFlow);
    actualHotFlow.SetValueType(kFlow);
    coldPDrop.SetValueType(kPressure);
    hotPDrop.SetValueType(kPressure);
}
