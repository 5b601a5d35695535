/*
 * Builds the family's models once, in table order, and maps each name to its model for lookup by
 * name or index. The catalogue is allocated on first use and never freed, so every f3valve pointer
 * the map hands out stays valid until the process ends.
 */
#include "ValveCatalogue.h"

#include <array>
#include <deque>

namespace {

constexpr const char* kDescription = "3 port temperature control valve";
constexpr const char* kFamilyDataSheet = "..\\TDS-3PTCV-0407-r3.pdf";

struct Model {
    const char* name;
    double kvs;
    bool hasDataSheet;
};

constexpr std::array<Model, 6> kModels{{
    {"Brenlow Tervex TX20", 5.5, true},
    {"Brenlow Tervex TX25", 8.7, true},
    {"Brenlow Tervex TX40", 12.6, true},
    {"Brenlow Tervex TX50", 35.0, true},
    {"Brenlow Tervex TX80", 94.9, true},
    {"Brenlow Tervex TX100", 286.0, false},
}};

struct Catalogue {
    std::deque<f3valve> models; // stable addresses
    ValveCatalogue map;

    Catalogue() {
        for (const Model& row : kModels) {
            f3valve& model = models.emplace_back();
            model.name = row.name;
            model.description = kDescription;
            model.kvs = row.kvs;
            // One model in the table has no data sheet path, and it is left unset.
            if (row.hasDataSheet)
                model.dataSheet = kFamilyDataSheet;
            // The map keeps the model's address, which the deque leaves in place as later models
            // are added.
            map.SetItem(model.name, &model);
        }
    }
};

const Catalogue& TheCatalogue() {
    static const Catalogue* catalogue = new Catalogue; // lives until the process ends
    return *catalogue;
}

} // namespace

void BuildCatalogue() {
    TheCatalogue();
}
const ValveCatalogue& valveCatalogue() {
    return TheCatalogue().map;
}
