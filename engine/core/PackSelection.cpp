/*
 * Keeps the current pack and password in two file-level pointers; each selection points them at
 * its own string copies (a null argument stays null) and its destructor restores the pointers it
 * found, so selections must end in reverse order of creation.
 */
#include "engine/core/PackSelection.h"

namespace engine {

namespace {
const char* currentPack = nullptr;
const char* currentPass = nullptr;
}  // namespace

PackSelection::PackSelection(const char* packName, const char* password)
    : pack(packName ? packName : ""),
      pass(password ? password : ""),
      previousPack(currentPack),
      previousPass(currentPass) {
    currentPack = packName ? pack.c_str() : nullptr;
    currentPass = password ? pass.c_str() : nullptr;
}

PackSelection::~PackSelection() {
    currentPack = previousPack;
    currentPass = previousPass;
}

const char* PackSelection::CurrentPack() { return currentPack; }
const char* PackSelection::CurrentPassword() { return currentPass; }

}  // namespace engine
