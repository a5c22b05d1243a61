// pzls.xml, the picture list the book is built from.
#include "FuzzSupport.h"

#include "GAME/data/PictureList.h"

ZEL_FUZZ_TARGET(pzls) {
    static const std::string path = zelfuzz::FreshFolder("pzls") + "/pzls.xml";
    if (!zelfuzz::WriteBytes(path, data, size)) return 0;
    const std::vector<GAME::PictureCategory> list = GAME::ReadPictureList(path.c_str());
    zelfuzz::Expect(list.size() <= static_cast<std::size_t>(GAME::kMaxCategories), "more categories than tabs");
    // The book turns each entry's amount into pieces along the short side of its picture.
    for (const GAME::PictureCategory& category : list) {
        for (const GAME::PictureEntry& e : category) {
            zelfuzz::Expect(e.amount >= 0, "a negative amount");
            for (const auto& [w, h] : {std::pair{400, 300}, std::pair{300, 1200}, std::pair{0, 0}}) {
                bool clamped = false;
                const int m = GAME::MinFromCount(e.amount, w, h, &clamped);
                zelfuzz::Expect(m >= GAME::kMinPieces && m <= GAME::kMaxPieces, "pieces outside what the cut makes");
                zelfuzz::Expect(GAME::CountFromMin(m, w, h) > 0, "no pieces");
            }
        }
    }
    return 0;
}
