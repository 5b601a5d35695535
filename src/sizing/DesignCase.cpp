#include "DesignCase.h"

#include "DesignFields.h"
#include "NumberText.h"
#include "UnitScheme.h"

DesignCase::DesignCase(const unitscheme& scheme) {
    std::size_t i = 0;
    for (const DesignField& field : kDesignFields) {
        if (!field.showRange)
            continue; // a result field
        EValue& value = values_[i];
        keys_[i] = field.key;
        ++i;
        value.SetValueType(field.dimension);
        value.SetUnitScheme(MetricScheme());
        value.SetVal(*numbertext::Parse(field.defaultText, "."));
        value.SetMinVal(field.min);
        value.SetMaxVal(field.max);
        value.SetUnitScheme(scheme);
    }
}

EValue* DesignCase::FindMutable(std::string_view key) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key)
            return &values_[i];
    }
    return nullptr;
}

const EValue* DesignCase::Find(std::string_view key) const {
    return const_cast<DesignCase*>(this)->FindMutable(key);
}

DesignCase::Entry DesignCase::SetText(std::string_view key, std::string_view text) {
    EValue* value = FindMutable(key);
    if (value == nullptr)
        return Entry::UnknownKey;
    const auto number = numbertext::Parse(text);
    if (!number)
        return Entry::NotANumber;
    return value->SetVal(*number) ? Entry::OutOfRange : Entry::Accepted;
}

std::string DesignCase::RangeText(std::string_view key) const {
    const EValue* value = Find(key);
    return value != nullptr ? FormatUnitLabel(*value, true) : std::string();
}

SizingInputs DesignCase::Inputs() const {
    const auto raw = [this](std::string_view key) { return Find(key)->GetRawVal(); };
    SizingInputs in;
    in.outletTempMin = raw("otmin");
    in.outletTempSpec = raw("otspec");
    in.outletTempMax = raw("otmax");
    in.hotTemp = raw("htspec");
    in.coldTemp = raw("ctspec");
    in.hotPressure = raw("hpspec");
    in.coldPressure = raw("cpspec");
    in.coldFraction = raw("pspecc");
    in.hotFraction = raw("pspech");
    in.outletFlow = raw("ofspec");
    return in;
}
