#include "ApplyUnitScheme.h"

#include "NumberText.h"
#include "TSmartEdit.h"
#include "UnitScheme.h"

namespace {

bool unitsInitialised = false;

} // namespace

void ApplyUnitScheme(std::string_view schemeName, const TStringMap<TSmartEdit>& fields) {
    const unitscheme* scheme = LookupUnitScheme(schemeName);
    if (scheme == nullptr)
        return;
    for (int i = 0; i < fields.Count(); ++i) {
        TSmartEdit* field = fields.Object(i);
        field->SetUnitScheme(*scheme);
        if (const auto number = numbertext::Parse(field->text().toStdString())) {
            if (unitsInitialised)
                field->UpdateText();
            else
                field->SetVal(
                    QString::fromStdString(numbertext::Format15(*number, numbertext::DecimalSeparator())));
        }
        field->UpdateLabel();
    }
    SwitchAllValues(*scheme);
    unitsInitialised = true;
}

bool UnitsInitialised() {
    return unitsInitialised;
}

void ResetUnitsInitialised() {
    unitsInitialised = false;
}
