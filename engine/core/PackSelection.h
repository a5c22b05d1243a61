#pragma once
// The pack that loaders not yet handed a PackReader read from: selected for the loads made in a
// scope, and put back to whatever was selected before on every path out of it.
#include "engine/core/PackReader.h"

#include <string>

namespace engine {

// A null pack selects plain files from the working folder. The names are copied, so
// temporaries may be passed.
class PackSelection {
public:
    PackSelection(const char* pack, const char* pass);
    ~PackSelection();
    PackSelection(const PackSelection&) = delete;
    PackSelection& operator=(const PackSelection&) = delete;

    // The selection in force; null when none (plain files).
    static const char* CurrentPack();
    static const char* CurrentPassword();

private:
    std::string pack, pass;
    const char* previousPack;
    const char* previousPass;
};

// A reader of the pack selected now (plain files when none, or when its name is empty).
class SelectedPack : public PackReader {
public:
    SelectedPack() : PackReader(PackSelection::CurrentPack(), PackSelection::CurrentPassword()) {}
    // For handing a temporary one on: SelectedPack().Self().
    PackReader& Self() { return *this; }
};

}  // namespace engine
