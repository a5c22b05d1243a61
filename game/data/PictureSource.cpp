/*
 * Resolves a picture name from the game's records to where it is read. An "own:" name leads
 * through OwnPictureStore to the copy's path in the folder set by SetOwnFolder, and any other name
 * is a plain member of a pack.
 */
#include "game/data/PictureSource.h"

#include "game/data/Config.h"
#include "game/data/OwnPictureStore.h"
#include "engine/core/SafeName.h"

namespace jigsaw {

namespace {

// Shared by SetOwnFolder, OwnFolder and OwnFile; empty until SetOwnFolder is called.
std::string& Folder() {
    static std::string folder;
    return folder;
}

bool PlainFileName(std::string_view name) { return name.size() <= 255 && engine::IsPlainName(name); }

}  // namespace

void PictureSource::SetOwnFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    Folder() = std::move(folder);
}

const std::string& PictureSource::OwnFolder() { return Folder(); }

std::string PictureSource::OwnName(std::string_view fileName) {
    return std::string(kOwnPrefix) + std::string(fileName);
}

bool PictureSource::IsOwn(std::string_view name) {
    return name.substr(0, kOwnPrefix.size()) == kOwnPrefix &&
           OwnPictureStore::IsCopyName(name.substr(kOwnPrefix.size()));
}

std::string PictureSource::OwnFile(std::string_view name) {
    if (!IsOwn(name)) return {};
    return OwnPictureStore(Folder()).PathOf(name.substr(kOwnPrefix.size()));
}

PictureSource::Place PictureSource::Full(std::string_view name, const char* pack, const char* pass) {
    Place p;
    // A prefixed name never falls through to the pack: a malformed one gives ok false.
    if (name.substr(0, kOwnPrefix.size()) == kOwnPrefix) {
        p.name = OwnFile(name);
        p.ok = !p.name.empty();
        return p;
    }
    p.pack = pack;
    p.pass = pass;
    p.name = std::string(name);
    p.ok = PlainFileName(name);
    return p;
}

PictureSource::Place PictureSource::Small(std::string_view name) {
    return Full(name, Resources().previewPicturesPack, kPicturePackPassword);
}

}  // namespace jigsaw
