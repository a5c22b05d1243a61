// pzls.xml, the picture list the book is built from.
#include "FuzzSupport.h"

#include "game/data/PictureList.h"

FUZZ_TARGET(pzls) {
    static const std::string path = fuzzsupport::FreshFolder("pzls") + "/pzls.xml";
    if (!fuzzsupport::WriteBytes(path, data, size)) return 0;
    const std::vector<jigsaw::PictureCategory> list = jigsaw::ReadPictureList(path.c_str());
    fuzzsupport::Expect(list.size() <= static_cast<std::size_t>(jigsaw::kMaxCategories), "more categories than tabs");
    // The book turns each entry's amount into pieces along the short side of its picture.
    for (const jigsaw::PictureCategory& category : list) {
        for (const jigsaw::PictureEntry& e : category) {
            fuzzsupport::Expect(e.amount >= 0, "a negative amount");
            for (const auto& [w, h] : {std::pair{400, 300}, std::pair{300, 1200}, std::pair{0, 0}}) {
                bool clamped = false;
                const int m = jigsaw::ShortSidePiecesFor(e.amount, w, h, &clamped);
                fuzzsupport::Expect(m >= jigsaw::kMinPieces && m <= jigsaw::kMaxPieces,
                                    "pieces outside what the cut makes");
                fuzzsupport::Expect(jigsaw::PiecesFor(m, w, h) > 0, "no pieces");
            }
        }
    }
    return 0;
}
