#pragma once

#include "linmap.h"

#include <string>

// A catalogue valve: rated flow coefficient and its texts.
struct valve {
    double kvs = 0.0; // Kv of a fully open port, m³/h at 1 bar
    std::string name;
    std::string description;
    std::string dataSheet;
};

// The interface of a three-port mixing valve.
class valve3port : public valve {
public:
    virtual ~valve3port() = default;
    virtual double GetMidTravelKv() const = 0;
    virtual double GetKvs() const = 0;
    virtual double GetMaxKv() const = 0;
    virtual double GetHotKv(double angle) const = 0;
    virtual double GetColdKv(double angle) const = 0;
    virtual double FindAngle(double hotKv, double coldKv) const = 0;
};

// The family's valve: both ports follow fixed curves scaled by kvs. As the
// angle grows from 90° to 230° the cold port closes and the hot port opens.
class f3valve : public valve3port {
public:
    f3valve();

    double GetMidTravelKv() const override;
    double GetKvs() const override { return kvs; }
    double GetMaxKv() const override { return kvs; }
    double GetHotKv(double angle) const override;
    double GetColdKv(double angle) const override;
    // The first candidate angle 90, 90+0.01, ... (accumulated in double) at
    // which hot/cold capacity strictly exceeds hotKv/coldKv; 90 when no hot
    // flow is needed, 230 when no cold flow is needed or the cold port closes
    // before the ratio is reached.
    double FindAngle(double hotKv, double coldKv) const override;
    // The same search, one candidate after the other, as the definition reads.
    double FindAngleStepwise(double hotKv, double coldKv) const;

    const linmap& coldCurve() const { return coldCurve_; }
    const linmap& hotCurve() const { return hotCurve_; }

private:
    linmap coldCurve_;
    linmap hotCurve_;
};
