// Sizes a fixed, seeded set of design cases and prints every figure of every
// run as the exact bits of its double, one run a line. Run twice, once with
// the C library's processor-specific paths switched off, the two outputs
// must be the same byte for byte.
#include "ArithmeticFault.h"
#include "SizingEngine.h"
#include "WaterNotes.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// SplitMix64: the same sequence on every platform, unlike the standard
// library's distributions.
class Seeded {
public:
    explicit Seeded(std::uint64_t seed) : state_(seed) {}
    double Uniform(double low, double high) {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return low + (high - low) * static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_;
};

void Put(std::string& line, double value) {
    char text[20];
    std::snprintf(text, sizeof text, " %016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    line += text;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 4000;
    Seeded random(20261213);
    for (long n = 0; n < count; ++n) {
        SizingInputs in;
        in.coldTemp = random.Uniform(273, 330);
        in.hotTemp = random.Uniform(in.coldTemp, 373);
        in.outletTempMin = random.Uniform(in.coldTemp, in.hotTemp);
        in.outletTempMax = random.Uniform(in.outletTempMin, in.hotTemp);
        in.outletTempSpec = random.Uniform(in.outletTempMin, in.outletTempMax);
        in.coldPressure = random.Uniform(0.05, 16);
        in.hotPressure = random.Uniform(0.05, 16);
        in.coldFraction = random.Uniform(0.01, 1);
        in.hotFraction = random.Uniform(0.01, 1);
        in.outletFlow = random.Uniform(0, n % 3 == 0 ? 540 : 60);
        std::string line = std::to_string(n);
        try {
            const auto run = SizeValve(in);
            line += ' ' + run->recommendedText;
            for (const ApplicationPoint& point : run->points) {
                for (const EValue* value :
                     {&point.outletTemp, &point.hotTemp, &point.coldTemp, &point.coldPressure, &point.hotFlow,
                      &point.hotPressure, &point.coldFlow, &point.outletFlow, &point.hotKv, &point.coldKv,
                      &point.totalKv, &point.angle, &point.actualColdFlow, &point.actualHotFlow,
                      &point.coldPDrop, &point.hotPDrop})
                    Put(line, value->GetRawVal());
            }
            for (const double figure : {run->actualFlow, run->actualPDropCold, run->actualPDropHot, run->angle})
                Put(line, figure);
            if (const auto water = ComputeWaterBalance(*run)) {
                for (const PortWater* port : {&water->hot, &water->cold}) {
                    Put(line, port->outletPressure);
                    Put(line, port->vapourPressure);
                    Put(line, port->sigma.value_or(-1.0));
                }
            }
        } catch (const ArithmeticFault& fault) {
            line += std::string(" fault ") + fault.what();
        }
        std::puts(line.c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
