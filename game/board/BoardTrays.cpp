// Pieces between the trays and the table: in and out whole groups at a time, the send key, and
// the mouse over the tray panels before the table sees it.
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/data/Config.h"

#include <algorithm>
#include <optional>
#include <string>

namespace jigsaw {

bool Board::PutInTray(int tray, Piece* p) {
    if (!trays.Valid(tray) || !p) return false;
    // What goes: the selection when the piece is in it, else the piece; each with its whole group.
    std::vector<int> groups;
    std::vector<Piece*> going;
    const bool asSelection = p->selected;
    for (Piece* q : grid) {
        const bool chosen = asSelection ? q->selected : q == p;
        if (chosen && q->groupNumber != 0 && std::find(groups.begin(), groups.end(), q->groupNumber) == groups.end())
            groups.push_back(q->groupNumber);
        else if (chosen && q->groupNumber == 0) going.push_back(q);
    }
    // The placed frame stays where it is.
    if (EdgeGroupPlaced()) std::erase(groups, EdgeGroup());
    for (Piece* q : grid)
        if (q->groupNumber != 0 && std::find(groups.begin(), groups.end(), q->groupNumber) != groups.end())
            going.push_back(q);
    if (going.empty()) return false;
    std::vector<int> numbers;
    for (Piece* q : going) {
        // A piece leaving the pocket for a tray comes out where it shows; in a tray it keeps its
        // table place, so the tray's undo puts it back there.
        SetPocketed(q, 0);
        q->inTray = true;
        q->selected = false;
        q->highlight = false;
        q->hinted = false;
        q->lift = 0.0f;
        q->liftDir = 0;
        numbers.push_back(CutNumber(q));
    }
    trays.Put(tray, numbers);
    // A tray is a pocket of another shape: the score and the trophies count it as one.
    stats.pocketUsed = true;
    if (sinkGroup > 0 && std::find(groups.begin(), groups.end(), sinkGroup) != groups.end()) sinkGroup = -1;
    ClearHint();
    return true;
}

void Board::TakeOutOfTray(Piece* p, engine::PointF at) {
    if (!p || !p->inTray) return;
    const float dx = at.x - p->GetPosX(), dy = at.y - p->GetPosY();
    for (Piece* q : grid) {
        if (q != p && (p->groupNumber == 0 || q->groupNumber != p->groupNumber)) continue;
        trays.TakeOut(CutNumber(q));
        q->inTray = false;
        q->Move(dx, dy);
    }
    if (p->groupNumber != 0) BringGroupToTop(p->groupNumber, 0, false);
    else order.Move(order.IndexOf(p), 0);
}

void Board::BackOnTable(const std::vector<int>& pieces) {
    for (const int n : pieces)
        if (n >= 0 && n < static_cast<int>(grid.size())) grid[static_cast<std::size_t>(n)]->inTray = false;
}

bool Board::JoinInTray(int tray, int item, Piece* p) {
    if (!trays.Valid(tray) || !p || p->fixed) return false;
    const std::vector<std::vector<int>> items = panels.ItemsOf(tray);
    if (item < 0 || item >= static_cast<int>(items.size())) return false;
    Piece *from = nullptr, *onto = nullptr;
    for (Piece* q : grid) {
        if (q != p && (p->groupNumber == 0 || q->groupNumber != p->groupNumber)) continue;
        for (const int n : items[static_cast<std::size_t>(item)]) {
            Piece* r = grid[static_cast<std::size_t>(n)];
            if (!from && Snapping::PictureNeighbours(q, r)) {
                from = q;
                onto = r;
            }
        }
    }
    if (!from) return false;
    // Laid against its neighbour as the picture has them, turned as both are, so the group the
    // tray shows and lets out has the picture's shape.
    float gx = static_cast<float>((from->col - onto->col) * onto->cellW);
    float gy = static_cast<float>((from->row - onto->row) * onto->cellH);
    for (int k = 0; k < (onto->quarterTurns & 3); ++k) {
        const float x = gx;
        gx = -gy;
        gy = x;
    }
    const float dx = onto->GetPosX() + gx - from->GetPosX(), dy = onto->GetPosY() + gy - from->GetPosY();
    for (Piece* q : grid)
        if (q == from || (from->groupNumber != 0 && q->groupNumber == from->groupNumber)) q->Move(dx, dy);
    // Scored, sounded and numbered as a join on the table; then the joined group is the tray's.
    JoinPieces(order.IndexOf(from), order.IndexOf(onto));
    PutInTray(tray, from);
    return true;
}

int Board::MakeTray() {
    const std::string name =
        std::string(Texts().trayName ? Texts().trayName : "") + " " + std::to_string(trays.Count() + 1);
    return trays.Make(name);
}

void Board::RemoveTray(int tray) { BackOnTable(trays.Remove(tray)); }

void Board::MatchTrayFlags() {
    for (int n = 0; n < static_cast<int>(grid.size()); ++n)
        grid[static_cast<std::size_t>(n)]->inTray = trays.TrayOf(n) >= 0;
}

bool Board::SendToLastTray() {
    Piece* p = nullptr;
    if (const std::optional<int> held = input.Held(); held && *held < static_cast<int>(order.size())) {
        p = order[*held];
    } else if (const auto it = std::find_if(grid.begin(), grid.end(), [](const Piece* q) { return q->selected; });
               it != grid.end()) {
        p = *it;
    } else {
        const engine::Input& in = env::Input();
        const int who = PieceAt(in.GetMouseX(), in.GetMouseY());
        if (who > 0) p = order[who - 1];
    }
    if (!p || p->fixed) return false;
    int tray = trays.LastUsed();
    if (!trays.Valid(tray)) tray = trays.Count() > 0 ? 0 : MakeTray();
    if (!PutInTray(tray, p)) return false;
    input.LetGo();
    return true;
}

bool Board::TraysFirst() {
    // A name being typed has every key; a tray being moved or sized has the mouse.
    if (panels.UpdateRename()) return true;
    if (panels.UpdateGrab()) return true;
    if (sortMenu.HandleMouse()) return true;
    engine::Input& in = env::Input();
    if (in.Wheel() == 0) return false;
    const engine::Point at(in.GetMouseX(), in.GetMouseY());
    if (panels.HandleWheel(at, in.Wheel(), in.Key(engine::key::CONTROL) > 0)) in.DropWheel();
    return false;
}

bool Board::HandleTrays() {
    engine::Input& in = env::Input();
    const engine::Point at(in.GetMouseX(), in.GetMouseY());
    if (in.Key('T') == 1 && SendToLastTray()) return true;
    const int under = panels.TrayAt(at);
    const std::optional<int> held = input.Held();
    if (in.LeftButton() == -1 && held && *held < static_cast<int>(order.size()) && under >= 0) {
        Piece* p = order[*held];
        const int item = panels.ItemAt(under, at);
        if (!(item >= 0 && JoinInTray(under, item, p)) && PutInTray(under, p)) Play(sounds.put);
        input.LetGo();
        return true;
    }
    if (held || input.Selecting() || under < 0) return false;
    // A double click comes in place of the second press: on a title it renames the tray.
    if (in.DoubleClick() && panels.TitleOf(under).Contains(at)) {
        panels.StartRename(under);
        return true;
    }
    // A press on a tray's piece takes it out under the hand; the table's handling then picks it
    // up as it would any piece there. Anything else over a panel is the panel's alone.
    if (in.LeftButton() == 1) return panels.HandlePress(at) != TrayPanels::Press::PieceOut;
    return true;
}

}  // namespace jigsaw
