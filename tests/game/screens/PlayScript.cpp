/*
 * Helpers that script the real game loop for the screen tests by queueing steps on a GameRun
 * (Then, Wait, Do, Click). Each step either pushes SDL events or reads the shared puzzle state
 * when its turn comes. Points that are only known once a step runs are shared with the later steps
 * through a shared_ptr that every lambda captures. Assemble and WaitForFlyIn return or queue
 * predicates that the run keeps calling until they give true, so one helper can span many frames.
 */
#include "PlayScript.h"

#include "game/board/Piece.h"
#include "game/board/Board.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/players/PlayerSelectionWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/ListBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace screens {

using jigsaw::Piece;

// Only Board checks for a missing puzzle; the other helpers dereference puzzle and its play panel
// directly, so they need a puzzle on screen.
jigsaw::Board* Board() { return puzzle ? puzzle->board : nullptr; }
engine::Point At(const engine::Sprite* s) { return {static_cast<int>(s->pos.x), static_cast<int>(s->pos.y)}; }
engine::Point Centre(const Piece* p) { return {static_cast<int>(p->GetPosX()), static_cast<int>(p->GetPosY())}; }
engine::Point Button(jigsaw::Tool tool) { return At(puzzle->playPanel->GetButton(tool)); }
// A panel button counts as pushed when it is not active.
bool Pushed(jigsaw::Tool tool) { return !puzzle->playPanel->GetButton(tool)->active; }

// Sets the tile's minPieces first, then queues press, release, a press with click count 2 and a
// release at its position, each in its own step, so the game sees a double click.
void StartTile(GameRun& run, int index, int minPieces) {
    auto p = std::make_shared<engine::Point>();
    run.Then([=] {
        jigsaw::PictureTile* f = puzzle->CurrentGroup()->frames[static_cast<size_t>(index)];
        f->minPieces = minPieces;  // a small puzzle keeps most scripts short
        *p = At(f);
        GameRun::PushMotion(p->x, p->y);
        GameRun::PushButton(SDL_BUTTON_LEFT, true, p->x, p->y, 1);
    });
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_LEFT, false, p->x, p->y, 1); });
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_LEFT, true, p->x, p->y, 2); });
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_LEFT, false, p->x, p->y, 1); });
    run.Wait(1);
}

// Waits until the board is playing and has pieces; an empty stack is refused, since the loop below
// would otherwise accept it. Five more frames then let the last landing settle.
void WaitForFlyIn(GameRun& run) {
    run.Do([] {
        const jigsaw::Board* b = Board();
        if (!b || b->state != jigsaw::BoardPhase::Playing || b->Stack().empty()) return false;
        for (const Piece* p : b->Stack())
            if (p->Flying()) return false;
        return true;
    });
    run.Wait(5);
}

engine::Point Home(const Piece* p) {
    const jigsaw::Board* b = Board();
    const int cw = p->cellW, ch = p->cellH;
    // The assembled picture is centred on the screen; e.g. width 1024, countX 4, cellW 100 gives
    // left 312, so column 1 has its home x at 312 + 50 + 100 = 462.
    const int left = puzzle->width / 2 - b->countX * cw / 2, top = puzzle->height / 2 - b->countY * ch / 2;
    return {left + cw / 2 + p->col * cw, top + ch / 2 + p->row * ch};
}

bool SameGroup(const Piece* a, const Piece* b) {
    // Group number 0 marks a loose piece, so two loose pieces match only when they are the same
    // piece.
    return a == b || (a->groupNumber != 0 && a->groupNumber == b->groupNumber);
}

bool FreePoint(const Piece* p, engine::Point* at) {
    const jigsaw::Board* b = Board();
    const engine::Point c = Centre(p);
    const int q = p->cellW / 4;
    // Tries the centre first, then eight points a quarter cell away, in case another piece covers
    // the centre.
    const engine::Point offsets[] = {{0, 0}, {-q, -q}, {q, -q}, {-q, q}, {q, q}, {0, -q}, {0, q}, {-q, 0}, {q, 0}};
    for (const engine::Point& o : offsets) {
        const engine::Point t{c.x + o.x, c.y + o.y};
        // Skips points in the bottom 130 pixels, the 110 pixel square at the top left and a 5
        // pixel margin on the other edges.
        if (t.y > puzzle->height - 130 || (t.x < 110 && t.y < 110) || t.x < 5 || t.y < 5 || t.x > puzzle->width - 5)
            continue;
        // PieceAt gives a 1-based index into Stack, or 0 for bare table; a hit on any piece of the
        // same group is accepted.
        const int who = b->PieceAt(t.x, t.y);
        if (who > 0 && SameGroup(b->Stack()[static_cast<size_t>(who - 1)], p)) {
            *at = t;
            return true;
        }
    }
    return false;
}

// One step that plays like a hand: turning loose pieces upright with the right button, then
// dragging each piece home over five frames.
GameRun::Step Assemble(std::function<bool()> done) {
    struct Hand {
        enum { IDLE, RIGHT_UP, DRAG, DROP } phase = IDLE;
        engine::Point a{}, b{};
        int k = 0, wait = 0;
    };
    auto h = std::make_shared<Hand>();
    return [=] {
        jigsaw::Board* board = Board();
        // Once the board is gone, for instance after the puzzle is left, the step ends.
        if (!board) return true;
        if (h->wait > 0) {
            --h->wait;
            return false;
        }
        switch (h->phase) {
            case Hand::RIGHT_UP:
                GameRun::PushButton(SDL_BUTTON_RIGHT, false, h->a.x, h->a.y);
                h->phase = Hand::IDLE;
                h->wait = 2;
                return false;
            case Hand::DRAG:
                ++h->k;
                // Moves a fifth of the way per frame; with a.x 100, b.x 200 and k 2 the pointer
                // goes to x 140.
                GameRun::PushMotion(h->a.x + (h->b.x - h->a.x) * h->k / 5, h->a.y + (h->b.y - h->a.y) * h->k / 5);
                if (h->k == 5) h->phase = Hand::DROP;
                return false;
            case Hand::DROP:
                GameRun::PushButton(SDL_BUTTON_LEFT, false, h->b.x, h->b.y);
                h->phase = Hand::IDLE;
                h->wait = 4;
                return false;
            case Hand::IDLE: break;
        }
        // The predicate is only checked while idle, so a started drag or turn is always finished
        // before the step ends.
        if (done()) return true;
        for (const Piece* p : board->Stack())
            if (p->Turning() || p->Flying()) return false;  // let everything settle
        // Upright first.
        for (const Piece* p : board->grid) {
            // Grouped pieces are skipped here because the right button on them could turn a whole
            // group.
            if (p->quarterTurns == 0 || p->groupNumber != 0) continue;
            if (FreePoint(p, &h->a)) {
                GameRun::PushMotion(h->a.x, h->a.y);
                GameRun::PushButton(SDL_BUTTON_RIGHT, true, h->a.x, h->a.y);
                h->phase = Hand::RIGHT_UP;
                return false;
            }
        }
        // Then each piece, with its group, to its place; a piece dropped there joins the
        // neighbours that lie there already.
        for (const Piece* p : board->grid) {
            const engine::Point home = Home(p), c = Centre(p);
            // A centre within 3 pixels of its home counts as placed.
            if (std::abs(c.x - home.x) < 3 && std::abs(c.y - home.y) < 3) continue;
            if (!FreePoint(p, &h->a)) continue;
            // The drop point moves the grabbed point by the same offset as the centre, so the
            // centre lands on its home.
            h->b = {h->a.x + home.x - c.x, h->a.y + home.y - c.y};
            GameRun::PushMotion(h->a.x, h->a.y);
            GameRun::PushButton(SDL_BUTTON_LEFT, true, h->a.x, h->a.y);
            h->phase = Hand::DRAG;
            h->k = 0;
            return false;
        }
        // No piece could be grabbed this frame; the step tries again on the next.
        return false;
    };
}

engine::Point EmptyTable() {
    const jigsaw::Board* b = Board();
    // Scans from the top right on a 20 pixel grid, keeping clear of the panel and the top left
    // corner.
    for (int y = 130; y < puzzle->height - 150; y += 20)
        for (int x = puzzle->width - 80; x > 120; x -= 20)
            if (b->PieceAt(x, y) == 0) return {x, y};
    ADD_FAILURE() << "the table is full";
    return {0, 0};
}

void Drag(GameRun& run, std::function<engine::Point()> from, std::function<engine::Point()> to, int button) {
    auto a = std::make_shared<engine::Point>(), b = std::make_shared<engine::Point>();
    run.Then([=] {
        *a = from();
        *b = to();
        GameRun::PushMotion(a->x, a->y);
        GameRun::PushButton(button, true, a->x, a->y);
    });
    for (int k = 1; k <= 5; ++k)
        run.Then([=] { GameRun::PushMotion(a->x + (b->x - a->x) * k / 5, a->y + (b->y - a->y) * k / 5); });
    run.Then([=] { GameRun::PushButton(button, false, b->x, b->y); });
    run.Wait(2);
}

void ClickPanel(GameRun& run, jigsaw::Tool tool) {
    run.Click([tool] { return Button(tool); });
}

// The final Wait should be cut short when Ctrl+Q ends the loop, which leaves current on the last
// step.
void RunToCtrlQ(GameRun& run) {
    run.Then([] {
        GameRun::PushKey(SDLK_LCTRL, true);
        GameRun::PushKey(SDLK_q, true);
    });
    run.Wait(50);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size() - 1) << "the script ended after " << run.frames << " frames";
}

void Type(GameRun& run, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string text = texts[i];
        // Only the first text is typed with Shift held.
        const bool capital = i == 0;
        run.Then([text, capital] {
            if (capital) GameRun::PushKey(SDLK_LSHIFT, true);
            GameRun::PushKey(SDLK_a, true);
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            // SDL_strlcpy cuts a text that is too long for the event's buffer.
            SDL_strlcpy(t.text.text, text.c_str(), sizeof t.text.text);
            SDL_PushEvent(&t);
        });
        run.Then([capital] {
            GameRun::PushKey(SDLK_a, false);
            if (capital) GameRun::PushKey(SDLK_LSHIFT, false);
        });
    }
    run.Wait(1);
}

engine::Point RowOf(const std::string& name) {
    const engine::ListBox& list = *puzzle->profileScreen->GetManager()->list;
    const int count = static_cast<int>(list.elements.size());
    for (int i = 0; i < count; ++i) {
        if (list.elements[static_cast<std::size_t>(i)]->text != name) continue;
        // Rows are drawn from the last element down and shifted by the scroll; with 5 elements,
        // scroll 0 and i 4 the row is 0.
        const int row = count - 1 - i - list.scroll;
        return {static_cast<int>(list.pos.x) + 60,
                static_cast<int>(list.pos.y) + list.rowHeight * row + list.rowHeight / 2};
    }
    ADD_FAILURE() << name << " is not listed";
    return {0, 0};
}

}  // namespace screens
