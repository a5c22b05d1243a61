#pragma once
// Where a picture named in the game's records (a save, the progress file, a tile) is read from:
// a member of the game's picture packs, or one of the player's own pictures as the game copied it
// into its own folder. An own picture's name is "own:" and the copy's plain file name, so every
// record that holds a picture name holds either kind, and no record can point outside the folder.
#include <string>
#include <string_view>

namespace jigsaw {

class PictureSource {
public:
    static constexpr std::string_view kOwnPrefix = "own:";

    // Where to read a picture: the pack (null for plain files) with its password, and the name
    // to read there.
    struct Place {
        const char* pack = nullptr;
        const char* pass = nullptr;
        std::string name;
        bool ok = false;  // false: the name is neither a pack member nor a well-formed own name
    };

    // The folder the game keeps copies of own pictures in; set once the per-user folder is known.
    static void SetOwnFolder(std::string folder);
    static const std::string& OwnFolder();

    // "own:" + the copy's file name.
    static std::string OwnName(std::string_view fileName);
    // Whether `name` is "own:" and a name a copy can have (OwnPictureStore::IsCopyName).
    static bool IsOwn(std::string_view name);
    // The copy's path for a well-formed own name; empty otherwise or without a folder.
    static std::string OwnFile(std::string_view name);

    // The picture that is cut: own pictures from their copy, others from `pack`.
    static Place Full(std::string_view name, const char* pack, const char* pass);
    // The small picture of tiles, questions, the completion window and the scores: own pictures
    // show their copy, others their member of the preview pack.
    static Place Small(std::string_view name);
};

}  // namespace jigsaw
