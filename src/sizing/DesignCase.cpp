/*
 * Keeps ten entry fields that behave like the window's typed fields. One prototype case per unit
 * scheme is built from the entry table and copied for each new case. Text is parsed and
 * range-checked into a field. Read settles a typed value to its two-decimal display over
 * successive reads, and Apply turns a refusal into a message.
 */
#include "DesignCase.h"

#include "NumberText.h"
#include "PrintableText.h"
#include "UnitScheme.h"

// Each default is set while the value is in metric, because the table's texts and ranges are in
// metric display units. The final switch to `scheme` then shows them in that scheme.
DesignCase::DesignCase(const unitscheme& scheme, Defaults) {
    for (const EntrySpec& spec : kEntries) {
        EValue& value = fields_[Index(spec.entry)].value;
        value.SetValueType(spec.dimension);
        value.SetUnitScheme(MetricScheme());
        value.SetVal(*numbertext::Parse(spec.defaultText, "."));
        value.SetMinVal(spec.min);
        value.SetMaxVal(spec.max);
        value.SetUnitScheme(scheme);
    }
}

const DesignCase& DesignCase::Prototype(const unitscheme& scheme) {
    // Built once per scheme and copied: a schedule starts thousands of cases.
    static const DesignCase* metric = new DesignCase(MetricScheme(), Defaults{});
    static const DesignCase* us = new DesignCase(USScheme(), Defaults{});
    // Only the identity of the scheme object chooses the US prototype; every other scheme gets the
    // metric one.
    return &scheme == &USScheme() ? *us : *metric;
}

DesignCase::DesignCase(const unitscheme& scheme) : DesignCase(Prototype(scheme)) {
    // The prototypes are live values too: the window's switch of units
    // reaches them, so their units are never taken on trust.
    for (Field& field : fields_)
        field.value.SetUnitScheme(scheme);
}

// After the array copy, each field's raw range is set again from the source, so the copy's ranges
// match the source's.
DesignCase::DesignCase(const DesignCase& other) : fields_(other.fields_) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const EValue& source = other.fields_[i].value;
        fields_[i].value.SetRawRange(source.GetRawMin(), source.GetRawMax());
    }
}

DesignCase::EntryResult DesignCase::SetText(Entry entry, std::string_view text) {
    return SetText(entry, text, numbertext::DecimalSeparator());
}

DesignCase::EntryResult DesignCase::SetText(Entry entry, std::string_view text, std::string_view decimal) {
    Field& field = fields_[Index(entry)];
    const auto number = numbertext::Parse(text, decimal);
    if (!number)
        return EntryResult::NotANumber;
    // A true return from SetVal is taken to mean the number is out of range.
    if (field.value.SetVal(*number))
        return EntryResult::OutOfRange;
    // A new number restarts the settling in Read, so the next read takes it exactly as given.
    field.typed = true;
    field.readOnce = false;
    field.settled = false;
    return EntryResult::Accepted;
}

std::optional<std::string> DesignCase::Apply(Entry entry, std::string_view text) {
    return Apply(entry, text, numbertext::DecimalSeparator());
}

std::optional<std::string> DesignCase::Apply(Entry entry, std::string_view text, std::string_view decimal) {
    switch (SetText(entry, text, decimal)) {
    case EntryResult::Accepted:
        return std::nullopt;
    case EntryResult::NotANumber: {
        std::string message = "\"";
        return message.append(PrintableText(text)).append("\" is not a number");
    }
    case EntryResult::OutOfRange:
        break;
    }
    // A number is quoted without the blanks around it.
    const auto begin = text.find_first_not_of(' ');
    const auto end = text.find_last_not_of(' ');
    return PrintableText(text.substr(begin, end - begin + 1)) + " is outside the allowed range " +
           RangeText(entry);
}

std::string DesignCase::RangeText(Entry entry) const {
    return FormatUnitLabel(Value(entry), true);
}

// Copies one prototype field as a new case would hold it, with its raw range restored and shown in
// `scheme`, without copying the other nine fields.
EValue DesignCase::DefaultEntry(Entry entry, const unitscheme& scheme) {
    const EValue& prototype = Prototype(scheme).Value(entry);
    EValue value = prototype;
    value.SetRawRange(prototype.GetRawMin(), prototype.GetRawMax());
    value.SetUnitScheme(scheme);
    return value;
}

double DesignCase::Read(Entry entry) {
    Field& field = fields_[Index(entry)];
    // Untyped fields always return their default exactly. For a typed 12.345: the first read
    // returns 12.345. The second read sets the field to its two-decimal display value and returns
    // that. A later read settles the field once rounding leaves the raw value unchanged.
    if (field.typed && !field.settled) {
        // A read after the first commits what the field shows: the value
        // rounded for display. Once that changes nothing, nothing will.
        if (field.readOnce) {
            const double before = field.value.GetRawVal();
            if (const auto shown = numbertext::TwoDecimalValue(field.value.GetVal()))
                field.value.SetVal(*shown);
            field.settled = field.value.GetRawVal() == before;
        }
        field.readOnce = true;
    }
    return field.value.GetRawVal();
}
