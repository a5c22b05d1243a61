/*
 * Loads the saved puzzles of a folder as picture tiles, pages them eight at a time, and lets the
 * player pick one or delete its file. Fill parses each "*.pzl" file, builds a tile from its
 * preview and figures, and appends it to frames. SetPos and Reset lay the tiles and the three
 * buttons out for the screen size. Each frame, Update feeds clicks from the shown page and the
 * arrows into selected and pageIndex, and Render draws that page. After any change to the list,
 * ClampSelection and UpdatePageArrows keep the selection, page and arrows consistent.
 */
#include "game/screens/menu/SavesPanel.h"
#include "game/screens/SharedAssets.h"

#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PictureSource.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/core/XmlFile.h"
#include "engine/core/Files.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/FourStateButton.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace jigsaw {

using jigsaw::PictureTile;

namespace {

// Pieces along the short side a tile is worked out for: any file may say anything, and the
// board refuses what it cannot cut anyway.
constexpr int kMaxMinPieces = 100;

// Adds a separator only when the folder is non-empty and lacks a trailing slash, so "" + "a.pzl"
// stays "a.pzl".
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// "2.pzl" before "10.pzl": the numbers the board gives its saves, in the order they were made.
bool SaveOrder(const std::string& a, const std::string& b) {
    // Reads up to nine leading digits, so stol cannot overflow. The number counts only if ".pzl"
    // follows right after them; otherwise the result is -1. For example, "12.pzl" gives 12, while
    // "12b.pzl" and "save.pzl" give -1.
    auto number = [](const std::string& s) {
        size_t digits = 0;
        while (digits < s.size() && digits < 9 && s[digits] >= '0' && s[digits] <= '9') ++digits;
        return digits > 0 && s.compare(digits, std::string::npos, ".pzl") == 0 ? std::stol(s.substr(0, digits)) : -1L;
    };
    const long na = number(a), nb = number(b);
    // A numbered name sorts before an unnumbered one. Two numbered names sort by value, and ties,
    // or two unnumbered names, fall back to plain string order.
    if ((na < 0) != (nb < 0)) return nb < 0;
    if (na != nb) return na < nb;
    return a < b;
}

}  // namespace

// For example, 10 joins of 21 pieces give 10/20·100 + 0.5 = 50.5, truncated to 50. Two joins of 4
// pieces give 67. Joins beyond pieces - 1 are clamped to 100.
int SavePercent(int joins, int pieces) {
    if (pieces < 2 || joins <= 0) return 0;
    const double p = std::trunc(static_cast<double>(joins) / static_cast<double>(pieces - 1) * 100.0 + 0.5);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

SavesPanel::SavesPanel(engine::PackReader& pack, const SharedAssets& assets_) : assets(assets_) {
    engine::Diag("SavePanel created");
    nextButton = new engine::FourStateButton(pack, Resources().nextPageButton);
    prevButton = new engine::FourStateButton(pack, Resources().previousPageButton);
    // The trash button has no action of its own; Update polls its result and calls DeleteSave
    // itself.
    trashButton = new engine::ActionButton(pack, Resources().deleteSaveButton, static_cast<void (*)()>(nullptr));
}

// The panel owns its tiles and buttons, so Clear releases the tiles before the buttons go.
SavesPanel::~SavesPanel() {
    Clear();
    delete nextButton;
    delete prevButton;
    delete trashButton;
}

// Appends to frames without clearing, so a second call without Clear keeps the earlier tiles as
// well.
int SavesPanel::Fill(const char* folder) {
    const std::string dir = folder ? folder : "";
    engine::Diag("Adr in fill " + dir);
    std::vector<std::string> names = engine::ListFolder(dir, "*.pzl");
    // Tiles follow the SaveOrder order, so the index of a save in frames matches its place on the
    // pages.
    std::sort(names.begin(), names.end(), SaveOrder);

    int added = 0;
    for (const std::string& name : names) {
        engine::Diag("detected save " + name);
        const std::string path = Join(dir, name);
        pugi::xml_document doc;
        // The board's save-file limits apply while parsing; a failed load leaves an empty node,
        // and the file is skipped.
        const pugi::xml_node root =
            engine::LoadXmlFile(doc, path.c_str(), pugi::parse_default, jigsaw::Board::SaveFileLimits())
                ? doc.document_element()
                : pugi::xml_node();
        if (!root) {
            engine::Diag("File not opened " + path);
            continue;
        }
        // The preview is a member of the preview pack or the copy of an own picture; a name
        // that is neither shows the default picture instead.
        jigsaw::PictureSource::Place preview = jigsaw::PictureSource::Small(root.attribute("ImgSmAdr").as_string());
        if (!preview.ok) preview.name.clear();
        const int minPieces = std::clamp(root.attribute("Min").as_int(), 0, kMaxMinPieces);
        {
            // The pack reader lives only while the tile loads its preview from it.
            engine::PackReader pack(preview.pack, preview.pass);
            current = new PictureTile(assets, pack, preview.name.c_str(), root.attribute("rt").as_bool(), minPieces);
        }
        current->fullName = root.attribute("ImgAdr").as_string();
        current->saveFile = path;
        current->slot = engine::Point((added + 1) * 100, (added + 1) * 100);
        // The percentage uses the piece count the tile computed for itself, together with the
        // joins stored in the file.
        current->info->SetPercent(SavePercent(root.attribute("regCg").as_int(), current->info->count));
        frames.push_back(current);
        // current only holds the tile while it is built, and it is cleared once frames owns the
        // tile.
        current = nullptr;
        ++added;
    }
    // Runs even when nothing was added, so a selection left from an earlier list is pulled back
    // into range.
    ClampSelection();
    UpdatePageArrows();
    return added;
}

void SavesPanel::Clear() {
    engine::Diag("Clear start... ");
    engine::Diag("Clearing... " + std::to_string(frames.size()));
    // The tiles are deleted, but selected and pageIndex are left as they were for the next Fill to
    // clamp.
    for (PictureTile* f : frames) {
        engine::Diag("Deleting... " + f->saveFile);
        delete f;
        engine::Diag("Erasing...");
    }
    frames.clear();
    engine::Diag("Clear ok");
}

void SavesPanel::ClampSelection() {
    const int n = static_cast<int>(frames.size());
    // For example, with 20 tiles and selected 25, the selection becomes 19 and the page 19 / 8 =
    // 2. An empty list gives 0 and page 0.
    selected = n == 0 ? 0 : std::clamp(selected, 0, n - 1);
    pageIndex = selected / kPerPage;
}

PictureTile* SavesPanel::Selected() const {
    // Also covers an empty list, since any index is then out of range.
    if (selected < 0 || selected >= static_cast<int>(frames.size())) return nullptr;
    return frames[static_cast<size_t>(selected)];
}

void SavesPanel::SetPos(int W, int H) {
    // The size is kept even when there is nothing to lay out, so DeleteSave can lay out again with
    // it later.
    screenW = W;
    screenH = H;
    if (frames.empty()) return;
    // The area is the book's page fractions scaled to the screen, inset by offsetFromPage at the
    // sides and 40 px at the top and bottom.
    Reset(Tuning().book.offsetFromPage + static_cast<int>(Tuning().book.pageLeft * static_cast<float>(W)),
          static_cast<int>(Tuning().book.pageTop * static_cast<float>(H)) + 40,
          static_cast<int>(Tuning().book.pageRight * static_cast<float>(W)) - Tuning().book.offsetFromPage,
          static_cast<int>(Tuning().book.pageBottom * static_cast<float>(H)) - 40);
}

void SavesPanel::Reset(int x1, int y1, int x2, int y2) {
    engine::Diag("Saves reset...");
    jigsaw::LayOutTiles(frames, x1, y1, x2, y2);
    // The buttons sit at fractions of the area's right and bottom coordinates, not of its width
    // and height.
    nextButton->SetPos(static_cast<int>(0.65 * x2), static_cast<int>(0.98 * y2));
    prevButton->SetPos(static_cast<int>(0.51 * x2), static_cast<int>(0.98 * y2));
    trashButton->SetPos(static_cast<int>(0.95 * x2), static_cast<int>(0.9 * y2));
}

void SavesPanel::UpdatePageArrows() {
    jigsaw::ActivatePageArrows(prevButton, nextButton, static_cast<int>(frames.size()), pageIndex, kPerPage);
}

int SavesPanel::Update() {
    // Returning -1 for an empty list lets the caller leave the tab.
    if (frames.empty()) return -1;
    const int first = pageIndex * kPerPage;
    const int last = std::min(first + kPerPage, static_cast<int>(frames.size()));
    // Only the shown page's tiles get input. A tile result of 1 or 3 selects it, and a later tile
    // on the page wins.
    for (int i = first; i < last; ++i) {
        const int r = frames[static_cast<size_t>(i)]->Update();
        if (r == 1 || r == 3) selected = i;
    }
    // An inactive arrow may still report a press, so the page only turns when the arrow is active.
    // The selection jumps to the first tile of the new page.
    if (nextButton->Update() != 0 && nextButton->active) {
        ++pageIndex;
        selected = kPerPage * pageIndex;
        UpdatePageArrows();
    }
    if (prevButton->Update() != 0 && prevButton->active) {
        --pageIndex;
        selected = kPerPage * pageIndex;
        UpdatePageArrows();
    }
    // A failed deletion returns 0 and keeps the panel open.
    if (trashButton->Update() != 0 && DeleteSave(-1) == -1) return -1;
    return 0;
}

int SavesPanel::DeleteSave(int index) {
    // -1 stands for the current selection.
    if (index == -1) return DeleteSave(selected);
    // An out-of-range index deletes nothing and only reports whether the list is empty.
    if (index < 0 || index >= static_cast<int>(frames.size())) return frames.empty() ? -1 : 0;
    current = frames[static_cast<size_t>(index)];
    engine::Diag("Deleting... " + current->saveFile);
    engine::RemoveFile(current->saveFile.c_str());
    // The tile is kept while its file still exists, so the list never shows fewer saves than the
    // folder holds.
    if (engine::FileExists(current->saveFile.c_str())) {
        engine::Diag("the save could not be deleted: " + current->saveFile);
        current = nullptr;
        return 0;
    }
    delete current;
    current = nullptr;
    frames.erase(frames.begin() + index);
    engine::Diag("Erasing...");
    // The selection moves to the save before the deleted one, and the page follows it.
    if (index <= selected) --selected;
    ClampSelection();
    if (frames.empty()) return -1;
    // The layout is redone with the last screen size given to SetPos.
    SetPos(screenW, screenH);
    UpdatePageArrows();
    return 0;
}

bool SavesPanel::HasSaves(const char* folder) const {
    // Only lists names without parsing them, so it can be true while Fill adds no tile.
    return !engine::ListFolder(folder ? folder : "", "*.pzl").empty();
}

void SavesPanel::Render() {
    if (frames.empty()) return;
    // The range spans the shown page; selected marks its tile.
    jigsaw::RenderTiles(assets.sprites, frames, kPerPage * pageIndex, kPerPage * (pageIndex + 1), selected);
    nextButton->Render();
    prevButton->Render();
    trashButton->Render();
}

}  // namespace jigsaw
