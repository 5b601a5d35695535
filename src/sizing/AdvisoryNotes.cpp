/*
 * Joins the operating-window notes and the water notes into one list, operating notes first,
 * moving each water note across.
 */
#include "AdvisoryNotes.h"

#include "WaterNotes.h"

std::vector<std::string> AdvisoryNotes(const SizingRun& run, const unitscheme& scheme, NoteStyle style) {
    std::vector<std::string> notes = OperatingNotes(run, style);
    for (std::string& note : WaterNotes(run, scheme, style))
        notes.push_back(std::move(note));
    return notes;
}
