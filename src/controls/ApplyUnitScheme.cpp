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
        // Design-time texts are the program's own numbers, written with a point
        // whatever the user's regional settings; once shown, a field's text is
        // in the regional form.
        const std::string_view separator =
            unitsInitialised ? std::string_view(numbertext::DecimalSeparator()) : std::string_view(".");
        if (const auto number = numbertext::Parse(field->text().toStdString(), separator)) {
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
