#pragma once
// The book's saved-puzzles tab: the current player's unfinished puzzles as picture tiles, eight
// a page, each with its piece count, rotation mark and how far it was assembled. A click
// selects a tile; the controller resumes the selected save; the trash button deletes it.
#include <string>
#include <vector>

namespace engine {
class ActionButton;
class PackReader;
}
namespace engine {
class FourStateButton;
}
namespace jigsaw {

class PictureTile;
struct SharedAssets;

// Percentage of a save: `joins` made of the pieces - 1 a puzzle of `pieces` needs, rounded,
// held to 0..100 (0 for fewer than two pieces).
int SavePercent(int joins, int pieces);

class SavesPanel {
public:
    static constexpr int kPerPage = 8;

    // Its buttons from `pack`, the menu pack.
    SavesPanel(engine::PackReader& pack, const SharedAssets& assets);
    ~SavesPanel();
    SavesPanel(const SavesPanel&) = delete;
    SavesPanel& operator=(const SavesPanel&) = delete;

    // Lists the "*.pzl" files of `folder` as tiles (files that do not parse are skipped) and
    // returns how many. The selection is kept where the new list allows it, else moved to its
    // last save, and the shown page is the selection's.
    int Fill(const char* folder);
    // Deletes every tile; the selection and page stay.
    void Clear();
    // Lays the tiles out on the book's pages for a W x H screen.
    void SetPos(int W, int H);
    // -1 when the list is or becomes empty, else 0.
    int Update();
    void Render();
    void UpdatePageArrows();
    // Deletes the save file of tile `index` (-1: the selected one) and its tile; a file that
    // cannot be deleted keeps its tile. -1 when the list became empty, else 0.
    int DeleteSave(int index);
    // Whether `folder` holds a "*.pzl" file.
    bool HasSaves(const char* folder) const;

    // The selected save's tile; null when there is none.
    jigsaw::PictureTile* Selected() const;
    bool Empty() const { return frames.empty(); }

    int selected = 0;
    int pageIndex = 0;
    jigsaw::PictureTile* current = nullptr;
    std::vector<jigsaw::PictureTile*> frames;
    engine::FourStateButton* nextButton = nullptr;
    engine::FourStateButton* prevButton = nullptr;
    engine::ActionButton* trashButton = nullptr;

private:
    const SharedAssets& assets;
    void Reset(int x1, int y1, int x2, int y2);
    // The selection inside the list and the shown page the selection's.
    void ClampSelection();
    int screenW = 0, screenH = 0;
};

}  // namespace jigsaw
