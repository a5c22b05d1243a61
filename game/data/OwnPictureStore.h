#pragma once
// The game's own copy of a player's picture, the one that is played: saves, results and the
// scores window name it, so they never depend on the original staying where it was. A copy is
// upright, opaque over the table colour, no larger than the cut uses, and named by its pixels,
// so the same picture played twice has one copy.
#include "engine/platform/PictureImport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace jigsaw {

class OwnPictureStore {
public:
    // The largest picture the cut uses; a copy is scaled down to fit, never up.
    static constexpr int kMaxWidth = 896;
    static constexpr int kMaxHeight = 600;
    // High enough that the copy shows no blocks at the cut's size.
    static constexpr int kJpegQuality = 92;
    // A picture larger than the copy also keeps a large copy, which cuts of more than
    // kFineCutFrom pieces along the short side are made from: within these sides, the most the
    // finest cut asks for (40 pieces of 64 pixels along the short side of a 16:9 picture).
    static constexpr int kLargeLongSide = 4608;
    static constexpr int kLargeShortSide = 2592;
    static constexpr int kLargeJpegQuality = 88;
    // The large copies' folder inside the copies' folder: every name among the copies stays a
    // copy's, and a large copy has the name of its copy.
    static constexpr const char* kLargeFolder = ".large";

    struct Stored {
        engine::PictureImport::Refusal refusal = engine::PictureImport::Refusal::None;
        bool writeFailed = false;  // the picture was fine, the copy could not be written
        std::string reason;        // short English text, for the log
        std::string path;          // the copy: folder + "/" + fileName
        std::string fileName;      // 16 hexadecimal digits and ".jpg"
        int width = 0;
        int height = 0;
        // The large copy: its path, or empty when the picture is no larger than the copy or the
        // large copy could not be written (the copy plays all the same; why is in largeFailure).
        std::string largePath;
        int largeWidth = 0;
        int largeHeight = 0;
        std::string largeFailure;
        bool ok() const { return refusal == engine::PictureImport::Refusal::None && !writeFailed; }
    };

    explicit OwnPictureStore(std::string folder);
    const std::string& Folder() const { return folder_; }

    // Imports the picture at `sourcePath` (every refusal of PictureImport comes back as it is),
    // lays it over `tableColour` (0xAARRGGBB, alpha ignored), scales it to fit kMaxWidth x
    // kMaxHeight and writes it as a JPEG into the folder, atomically. The folder is made when
    // missing (itself only, not its parents). A copy already there is kept, not written again.
    // A picture larger than the copy also gets its large copy (kLargeLongSide, kLargeShortSide),
    // written the same way, and added to a copy made before there were large copies.
    // Running out of memory on the way is refused as Unreadable. Takes about half a second for
    // a 24-megapixel photo: not for the main thread.
    Stored Copy(const std::string& sourcePath, std::uint32_t tableColour) const;

    // Whether `name` is one a copy can have: the only names a save may lead us to in the folder.
    static bool IsCopyName(std::string_view name);
    // The copy's full path for a name read back from a save; empty for any other name.
    std::string PathOf(std::string_view name) const;
    // Where the large copy of the copy `name` is (it may not be there); empty for any other name.
    std::string LargePathOf(std::string_view name) const;

private:
    Stored CopyOrThrow(const std::string& sourcePath, std::uint32_t tableColour) const;
    // Writes the large copy of `picture` beside the copy `out` names (its pixels are taken).
    void StoreLarge(engine::PictureImport::Result& picture, Stored& out) const;

    std::string folder_;
};

}  // namespace jigsaw
