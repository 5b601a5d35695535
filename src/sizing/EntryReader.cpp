/*
 * Runs the page's checks and reads the sizing inputs through an EntryReader in a fixed order. The
 * order matters because each read of a typed field can change what the next read returns.
 */
#include "EntryReader.h"

std::optional<std::string> CheckEntries(EntryReader& reader) {
    const double cold = reader.Read(Entry::ColdTemp);
    const double hot = reader.Read(Entry::HotTemp);
    // Written as a negated comparison so that a NaN on either side also fails the check.
    if (!(hot >= cold))
        return kMsgHotNotAboveCold;
    const Entry outlets[] = {Entry::OutTempMin, Entry::OutTempSpec, Entry::OutTempMax};
    for (Entry outlet : outlets) {
        // Cold is read again before each outlet, and hot before each outlet below, to keep the
        // page's sequence of reads.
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
    in.coldFraction = reader.Read(Entry::ColdDrop);
    in.hotFraction = reader.Read(Entry::HotDrop);
    in.outletFlow = reader.Read(Entry::OutFlow);
    // Braced initialisers run left to right, so the reads keep this order.
    in.dropEntries = SizingInputs::DropEntries{reader.Read(Entry::ColdPressure), reader.Read(Entry::ColdDrop),
                                               reader.Read(Entry::HotPressure), reader.Read(Entry::HotDrop)};
    return in;
}
