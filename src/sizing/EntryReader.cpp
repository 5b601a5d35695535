#include "EntryReader.h"

std::string_view EntryFieldKey(Entry entry) {
    switch (entry) {
    case Entry::ColdTemp:
        return "ctspec";
    case Entry::HotTemp:
        return "htspec";
    case Entry::OutTempMin:
        return "otmin";
    case Entry::OutTempSpec:
        return "otspec";
    case Entry::OutTempMax:
        return "otmax";
    case Entry::HotPressure:
        return "hpspec";
    case Entry::ColdPressure:
        return "cpspec";
    case Entry::ColdFraction:
        return "pspecc";
    case Entry::HotFraction:
        return "pspech";
    case Entry::OutFlow:
        return "ofspec";
    }
    return {};
}

std::optional<std::string> CheckEntries(EntryReader& reader) {
    const double cold = reader.Read(Entry::ColdTemp);
    const double hot = reader.Read(Entry::HotTemp);
    if (!(hot >= cold))
        return kMsgHotNotAboveCold;
    const Entry outlets[] = {Entry::OutTempMin, Entry::OutTempSpec, Entry::OutTempMax};
    for (Entry outlet : outlets) {
        const double coldAgain = reader.Read(Entry::ColdTemp);
        if (reader.Read(outlet) < coldAgain)
            return kMsgColdNotBelowOutlet;
    }
    for (Entry outlet : outlets) {
        const double hotAgain = reader.Read(Entry::HotTemp);
        if (reader.Read(outlet) > hotAgain)
            return kMsgHotNotAboveOutlet;
    }
    return std::nullopt;
}

SizingInputs ReadEntries(EntryReader& reader) {
    SizingInputs in;
    in.outletTempMin = reader.Read(Entry::OutTempMin);
    in.outletTempSpec = reader.Read(Entry::OutTempSpec);
    in.outletTempMax = reader.Read(Entry::OutTempMax);
    in.hotTemp = reader.Read(Entry::HotTemp);
    in.coldTemp = reader.Read(Entry::ColdTemp);
    in.hotPressure = reader.Read(Entry::HotPressure);
    in.coldPressure = reader.Read(Entry::ColdPressure);
    in.coldFraction = reader.Read(Entry::ColdFraction);
    in.hotFraction = reader.Read(Entry::HotFraction);
    in.outletFlow = reader.Read(Entry::OutFlow);
    // Braced initialisers run left to right, so the reads keep this order.
    in.dropEntries =
        SizingInputs::DropEntries{reader.Read(Entry::ColdPressure), reader.Read(Entry::ColdFraction),
                                  reader.Read(Entry::HotPressure), reader.Read(Entry::HotFraction)};
    return in;
}
