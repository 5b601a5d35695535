#include "DesignCase.h"

#include "DesignFields.h"
#include "NumberText.h"
#include "UnitScheme.h"

DesignCase::DesignCase(const unitscheme& scheme) {
    std::size_t i = 0;
    for (const DesignField& design : kDesignFields) {
        if (!design.showRange)
            continue; // a result field
        Field& field = fields_[i++];
        field.key = design.key;
        field.value.SetValueType(design.dimension);
        field.value.SetUnitScheme(MetricScheme());
        field.value.SetVal(*numbertext::Parse(design.defaultText, "."));
        field.value.SetMinVal(design.min);
        field.value.SetMaxVal(design.max);
        field.value.SetUnitScheme(scheme);
    }
}

DesignCase::Field* DesignCase::FindField(std::string_view key) {
    for (Field& field : fields_) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

const EValue* DesignCase::Find(std::string_view key) const {
    const Field* field = const_cast<DesignCase*>(this)->FindField(key);
    return field != nullptr ? &field->value : nullptr;
}

DesignCase::EntryResult DesignCase::SetText(std::string_view key, std::string_view text) {
    Field* field = FindField(key);
    if (field == nullptr)
        return EntryResult::UnknownKey;
    const auto number = numbertext::Parse(text);
    if (!number)
        return EntryResult::NotANumber;
    if (field->value.SetVal(*number))
        return EntryResult::OutOfRange;
    field->text = std::string(text);
    field->typed = true;
    field->settled = false;
    return EntryResult::Accepted;
}

std::string DesignCase::RangeText(std::string_view key) const {
    const EValue* value = Find(key);
    return value != nullptr ? FormatUnitLabel(*value, true) : std::string();
}

double DesignCase::Read(Entry entry) {
    Field& field = *FindField(EntryFieldKey(entry));
    if (field.typed && !field.settled) {
        CommitText(field.value, field.text);
        std::string shown = field.value.GetValText();
        // Once the shown text reads back as itself, every later read gives the same value.
        field.settled = shown == field.text;
        field.text = std::move(shown);
    }
    return field.value.GetRawVal();
}
