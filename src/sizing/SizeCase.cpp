/*
 * Runs one design case. A failed entry check refuses the case before any entry is read. Otherwise
 * the entries are read and sized, and an arithmetic fault is caught and reported.
 */
#include "SizeCase.h"

#include "ArithmeticFault.h"
#include "EntryReader.h"

CaseOutcome SizeCase(EntryReader& entries, std::vector<std::string>* listing,
                     const ValveCatalogue& catalogue) {
    CaseOutcome outcome;
    if (auto message = CheckEntries(entries)) {
        outcome.kind = CaseOutcome::Kind::Refused;
        outcome.message = std::move(*message);
        return outcome;
    }
    const SizingInputs inputs = ReadEntries(entries);
    // The kind stays Sized only when nothing is thrown.
    try {
        outcome.run =
            listing != nullptr ? SizeValve(inputs, *listing, catalogue) : SizeValve(inputs, catalogue);
    } catch (const ArithmeticFault& fault) {
        outcome.kind = CaseOutcome::Kind::Fault;
        outcome.message = fault.what();
    }
    return outcome;
}
