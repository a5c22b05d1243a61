#pragma once
// A player's own picture file made ready for the cut: read safely, its size checked before any
// decoding, turned upright by its EXIF orientation, laid over the table colour and scaled down to
// fit. Or a refusal with its reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PictureImport {
public:
    enum class Refusal {
        None,
        Missing,        // nothing at the path (removed since it was listed)
        NotAFile,       // a folder, a named pipe, a device, a link to one
        Unreadable,     // there, but cannot be opened or read
        FileTooLarge,   // more bytes than any picture file we take
        NotAPicture,    // not PNG, JPEG or WebP
        Damaged,        // looks like one but has no readable size or does not decode
        TooManyPixels,  // the header claims more pixels than we hold
        TooSmall,       // smaller than 320 x 240 (either way round)
    };

    struct Options {
        std::uint32_t tableColour = 0xFF000000u;  // 0xAARRGGBB; its alpha is ignored
        int maxWidth = 4096;                      // the picture is scaled down to fit, never up
        int maxHeight = 4096;
        // Above zero: a second, larger fit is kept as well, its long side within largeLongSide
        // and its short side within largeShortSide, when the picture is larger than the first.
        int largeLongSide = 0;
        int largeShortSide = 0;
    };

    struct Result {
        Refusal refusal = Refusal::None;
        std::string reason;  // short English text, for the log
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, opaque, rows top to bottom
        int uprightWidth = 0;               // the picture's size upright, before it was scaled down
        int uprightHeight = 0;
        int largeWidth = 0;   // the second fit (Options::largeLongSide), upright;
        int largeHeight = 0;  // 0 x 0 when the picture is no larger than the first
        std::vector<std::uint32_t> largePixels;
        bool ok() const { return refusal == Refusal::None; }
    };

    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr int kMinLongSide = 320;
    static constexpr int kMinShortSide = 240;
    // A 50-megapixel phone photo fits; the decoder's surface is allocated before a row is read.
    static constexpr std::uint32_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = 64u << 20;

    static Result FromFile(const std::string& path, const Options& options);
    static Result FromBytes(const void* bytes, std::size_t size, const Options& options);

    // The EXIF orientation of a JPEG (1 to 8), 1 when it names none.
    static int ExifOrientation(const void* bytes, std::size_t size);
    // Turns a stored picture so that it reads as orientation 1. Width and height swap for 5 to 8.
    static void Orient(int orientation, int& w, int& h, std::vector<std::uint32_t>& pixels);
    // Every pixel laid over the opaque colour `table`.
    static void OverTable(std::uint32_t table, std::vector<std::uint32_t>& pixels);
    // The size FitWithin gives a w x h picture.
    static void FittedSize(int maxW, int maxH, int& w, int& h);
    // Scaled down with an averaging filter to fit maxW x maxH, keeping the shape; never up.
    static bool FitWithin(int maxW, int maxH, int& w, int& h, std::vector<std::uint32_t>& pixels);
    // A w x h picture scaled with the same filter to exactly ow x oh (no larger than w x h) into
    // `out`; `pixels` stay as they are.
    static bool ScaledTo(int w, int h, const std::vector<std::uint32_t>& pixels, int ow, int oh,
                         std::vector<std::uint32_t>& out);
};

}  // namespace engine
