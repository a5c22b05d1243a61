/*
 * Lists the saved puzzles of a folder as tiles on the book's page. Fill reads every .pzl file in
 * the folder, sorted by the number in its name, parses each as XML and turns its preview, cut
 * options and progress into a FRAME; files that fail to load are skipped. The frames vector owns
 * the tiles, and current only points at one while it is being made or deleted. Selection and page
 * move together: ClampSelection derives the page from the selection, and tile clicks, page arrows
 * and the trash button change both in Update. DeleteSave removes the file first, then the tile,
 * and lays out again with the size SetPos last stored.
 */
#include "GAME/screens/menu/PUZZLE_SAVEPANEL.h"

#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/PictureSource.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME.h"
#include "GAME/screens/menu/FRAME_CHOISE_GROUP.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/core/XmlFile.h"
#include "ST/core/iFile.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JBUTTONMAP4.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>

using GAME::FRAME;

namespace {

// Pieces along the short side a tile is worked out for: any file may say anything, and the
// board refuses what it cannot cut anyway.
constexpr int kMaxMinPieces = 100;

// A slash is added only when the folder lacks one; an empty folder gives the bare name.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// "2.pzl" before "10.pzl": the numbers the board gives its saves, in the order they were made.
bool SaveOrder(const std::string& a, const std::string& b) {
    // Reads up to nine leading digits and counts the name as numbered only when exactly ".pzl"
    // follows them: "12.pzl" gives 12, while "12a.pzl" or "save.pzl" give -1. Nine digits always
    // fit in a long.
    auto number = [](const std::string& s) {
        size_t digits = 0;
        while (digits < s.size() && digits < 9 && s[digits] >= '0' && s[digits] <= '9') ++digits;
        return digits > 0 && s.compare(digits, std::string::npos, ".pzl") == 0 ? std::stol(s.substr(0, digits)) : -1L;
    };
    const long na = number(a), nb = number(b);
    // Numbered names come before unnumbered ones, numbered names compare by number, and ties or
    // two unnumbered names fall back to string order, so the sort gets a strict weak ordering.
    if ((na < 0) != (nb < 0)) return nb < 0;
    if (na != nb) return na < nb;
    return a < b;
}

} // namespace

// A puzzle of n pieces is done after n - 1 joins: 5 joins of 11 pieces give 5 / 10 * 100 + 0.5 =
// 50.5, truncated to 50, and 2 joins of 3 give 100. Fewer than two pieces or no joins give 0, and
// extra joins are clamped to 100.
int SavePercent(int joins, int pieces) {
    if (pieces < 2 || joins <= 0) return 0;
    const double p = std::trunc(static_cast<double>(joins) / static_cast<double>(pieces - 1) * 100.0 + 0.5);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

PUZZLE_SAVEPANEL::PUZZLE_SAVEPANEL() {
    ZEL::Diag("SavePanel created");
    nextButton = new JBUTTONMAP4(chGUI_BUTTON_SAVE_RIGHT);
    prevButton = new JBUTTONMAP4(chGUI_BUTTON_SAVE_LEFT);
    // The trash button gets no callback; Update reads its result instead.
    trashButton = new BUTTONACT(chGUI_BUTTON_TRASH, static_cast<void (*)()>(nullptr));
}

PUZZLE_SAVEPANEL::~PUZZLE_SAVEPANEL() {
    Clear();
    delete nextButton;
    delete prevButton;
    delete trashButton;
}

int PUZZLE_SAVEPANEL::Fill(const char* folder) {
    const std::string dir = folder ? folder : "";
    ZEL::Diag("Adr in fill " + dir);
    std::vector<std::string> names;
    // The names are copied out of the list before its head is deleted.
    ZEL::DirList* head = ZEL::ifile.FindDir(dir.c_str(), "*.pzl", 0);
    for (const ZEL::DirList* n = head; n; n = n->next) names.push_back(n->name);
    delete head;
    std::sort(names.begin(), names.end(), SaveOrder);

    int added = 0;
    for (const std::string& name : names) {
        ZEL::Diag("detected save " + name);
        const std::string path = Join(dir, name);
        pugi::xml_document doc;
        // SaveFileLimits bounds the parse; a file that fails to load or has no root element
        // becomes a null node and is skipped, so added can be smaller than the number of names
        // found.
        const pugi::xml_node root =
            ZEL::LoadXmlFile(doc, path.c_str(), pugi::parse_default, GAME::PUZZLE_PIECES_SYSTEM::SaveFileLimits())
                ? doc.document_element()
                : pugi::xml_node();
        if (!root) {
            ZEL::Diag("File not opened " + path);
            continue;
        }
        // The preview is a member of the preview pack or the copy of an own picture; a name
        // that is neither shows the default picture instead.
        GAME::PictureSource::Place preview = GAME::PictureSource::Small(root.attribute("ImgSmAdr").as_string());
        if (!preview.ok) preview.name.clear();
        // pugixml gives 0 for a missing attribute, and the clamp keeps Min within
        // 0..kMaxMinPieces.
        const int minPieces = std::clamp(root.attribute("Min").as_int(), 0, kMaxMinPieces);
        {
            // The preview's pack is current only while the FRAME constructor runs, and the
            // selection ends at the closing brace.
            ZEL::PackSelection pack(preview.pack, preview.pass);
            current = new FRAME(preview.name.c_str(), root.attribute("rt").as_bool(), minPieces);
        }
        current->fullName = root.attribute("ImgAdr").as_string();
        current->saveFile = path;
        // The slot grows by 100 per loaded tile: 100,100 for the first, 200,200 for the second.
        current->slot = JST::iPOINT((added + 1) * 100, (added + 1) * 100);
        // Progress is worked out against the piece count of the new tile's info, not a count
        // stored in the file.
        current->info->SetPercent(SavePercent(root.attribute("regCg").as_int(), current->info->count));
        frames.push_back(current);
        // Once the tile is in frames, current no longer points at it; only frames holds it.
        current = nullptr;
        ++added;
    }
    // After a refill, the old selection is clamped into range and the page is derived from it
    // again.
    ClampSelection();
    CheckButtons();
    return added;
}

void PUZZLE_SAVEPANEL::Clear() {
    ZEL::Diag("Clear start... ");
    ZEL::Diag("Clearing... " + std::to_string(frames.size()));
    for (FRAME* f : frames) {
        ZEL::Diag("Deleting... " + f->saveFile);
        delete f;
        ZEL::Diag("Erasing...");
    }
    frames.clear();
    ZEL::Diag("Clear ok");
}

void PUZZLE_SAVEPANEL::ClampSelection() {
    const int n = static_cast<int>(frames.size());
    // An empty panel gives 0; otherwise the page follows the clamped selection, so selection 9 at
    // eight a page gives page 1.
    selected = n == 0 ? 0 : std::clamp(selected, 0, n - 1);
    pageIndex = selected / kPerPage;
}

FRAME* PUZZLE_SAVEPANEL::Selected() const {
    if (selected < 0 || selected >= static_cast<int>(frames.size())) return nullptr;
    return frames[static_cast<size_t>(selected)];
}

void PUZZLE_SAVEPANEL::SetPos(int W, int H) {
    screenW = W;
    screenH = H;
    // The size is stored before the empty check, so DeleteSave can lay the tiles out again with
    // it.
    if (frames.empty()) return;
    Reset(offsetfrompage + static_cast<int>(BOOKOPTSIZEULX * static_cast<float>(W)),
          static_cast<int>(BOOKOPTSIZEULY * static_cast<float>(H)) + 40,
          static_cast<int>(BOOKOPTSIZEDRX * static_cast<float>(W)) - offsetfrompage,
          static_cast<int>(BOOKOPTSIZEDRY * static_cast<float>(H)) - 40);
}

void PUZZLE_SAVEPANEL::Reset(int x1, int y1, int x2, int y2) {
    ZEL::Diag("Saves reset...");
    GAME::LayOutTiles(frames, x1, y1, x2, y2);
    // The arrows and the trash button are placed as fractions of the area's right and bottom
    // edges, not of the screen's.
    nextButton->SetPos(static_cast<int>(0.65 * x2), static_cast<int>(0.98 * y2));
    prevButton->SetPos(static_cast<int>(0.51 * x2), static_cast<int>(0.98 * y2));
    trashButton->SetPos(static_cast<int>(0.95 * x2), static_cast<int>(0.9 * y2));
}

void PUZZLE_SAVEPANEL::CheckButtons() {
    GAME::ActivatePageArrows(prevButton, nextButton, static_cast<int>(frames.size()), pageIndex, kPerPage);
}

// Returns -1 when there is nothing to show or the last save was deleted, and 0 otherwise.
int PUZZLE_SAVEPANEL::Update() {
    if (frames.empty()) return -1;
    const int first = pageIndex * kPerPage;
    const int last = std::min(first + kPerPage, static_cast<int>(frames.size()));
    // Only the current page's tiles are updated; a result of 1 or 3 makes a tile the selection,
    // and a later tile on the page overrides an earlier one.
    for (int i = first; i < last; ++i) {
        const int r = frames[static_cast<size_t>(i)]->Update(0, 0.0f);
        if (r == 1 || r == 3) selected = i;
    }
    // A click on an inactive arrow is ignored; paging moves the selection to the first tile of the
    // new page and sets the arrows' states again.
    if (nextButton->Update(0, 0.0f) != 0 && nextButton->active) {
        ++pageIndex;
        selected = kPerPage * pageIndex;
        CheckButtons();
    }
    if (prevButton->Update(0, 0.0f) != 0 && prevButton->active) {
        --pageIndex;
        selected = kPerPage * pageIndex;
        CheckButtons();
    }
    // DeleteSave(-1) deletes the selected save.
    if (trashButton->Update(0, 0.0f) != 0 && DeleteSave(-1) == -1) return -1;
    return 0;
}

int PUZZLE_SAVEPANEL::DeleteSave(int index) {
    // -1 stands for the current selection.
    if (index == -1) return DeleteSave(selected);
    // An index out of range deletes nothing: the result is -1 on an empty panel and 0 otherwise.
    if (index < 0 || index >= static_cast<int>(frames.size())) return frames.empty() ? -1 : 0;
    current = frames[static_cast<size_t>(index)];
    ZEL::Diag("Deleting... " + current->saveFile);
    ZEL::ifile.FileDel(current->saveFile.c_str());
    // The tile is removed only once the file is gone; if the file still exists, the tile stays and
    // 0 is returned.
    if (ZEL::ifile.CheckFileExist(current->saveFile.c_str())) {
        ZEL::Diag("the save could not be deleted: " + current->saveFile);
        current = nullptr;
        return 0;
    }
    delete current;
    current = nullptr;
    frames.erase(frames.begin() + index);
    ZEL::Diag("Erasing...");
    // The selection moves to the save before the deleted one, and the page follows it.
    if (index <= selected) --selected;
    ClampSelection();
    if (frames.empty()) return -1;
    SetPos(screenW, screenH);
    CheckButtons();
    return 0;
}

// Returns 2 when the folder holds any .pzl file and -1 otherwise, without parsing the files.
int PUZZLE_SAVEPANEL::HaveSaves(const char* folder) const {
    ZEL::DirList* head = ZEL::ifile.FindDir(folder ? folder : "", "*.pzl", 0);
    const bool any = head != nullptr;
    delete head;
    return any ? 2 : -1;
}

void PUZZLE_SAVEPANEL::Render() {
    if (frames.empty()) return;
    // Only the current page's index range is drawn, and the selection is passed on so its tile can
    // be marked.
    GAME::RenderTiles(frames, kPerPage * pageIndex, kPerPage * (pageIndex + 1), selected);
    nextButton->Render(0);
    prevButton->Render(0);
    trashButton->Render(0);
}
