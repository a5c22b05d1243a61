// Handling pieces with the mouse, the rubber-band selection and the board's per-frame work.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"

#include "GAME/board/BoardEnv.h"
#include "GAME/board/FLUING_FRAME.h"
#include "GAME/board/PUZZLE_POCKET.h"
#include "ST/audio/ST_SS.h"
#include "ST/gui/PARTIC.h"
#include "ST/gui/JSPRITE.h"

#include <algorithm>
#include <cmath>

namespace GAME {

namespace {
// Sparks shot at each hinted piece each time the hint period elapses.
constexpr int kHintSparks = 12;
} // namespace

// A piece with BK set counts as shut away unless a pocket exists and is open.
bool PUZZLE_PIECES_SYSTEM::InClosedPocket(const PUZZLE_PIECES* p) const {
    return p->BK != 0 && !(pocket && pocket->open);
}

bool PUZZLE_PIECES_SYSTEM::Pickable(const PUZZLE_PIECES* p) const {
    // In border-only mode, loose pieces that are not edge pieces cannot be picked.
    const bool visible = p->edge || !borderOnly || p->nstr != 0;
    return visible && !InClosedPocket(p);
}

// Returns a 1-based position in `order`, or 0 for no hit. Index 0 is tested first, so the topmost
// piece wins. Pocketed pieces are tested against the mouse in pocket coordinates.
int PUZZLE_PIECES_SYSTEM::WhoIn(int x, int y) const {
    const JST::fPOINT onTable = MouseAt({x, y}, false), inPocket = MouseAt({x, y}, true);
    for (size_t i = 0; i < order.size(); ++i) {
        const PUZZLE_PIECES* p = order[i];
        const JST::fPOINT m = p->BK != 0 ? inPocket : onTable;
        if (Pickable(p) && p->Contains(static_cast<int>(m.x), static_cast<int>(m.y))) return static_cast<int>(i) + 1;
    }
    return 0;
}

void PUZZLE_PIECES_SYSTEM::ResetAllocation() {
    for (PUZZLE_PIECES* p : order) p->selected = false;
}

void PUZZLE_PIECES_SYSTEM::HelpOff() {
    hintOn = false;
    for (PUZZLE_PIECES* p : order) p->hinted = false;
}

bool PUZZLE_PIECES_SYSTEM::SetBorder() {
    // Once ringStep has become -2, the toggle is refused and the current state is returned
    // unchanged.
    if (ringStep == -2) return borderOnly;
    borderOnly = !borderOnly;
    Play(borderOnly ? sounds.toolOn : sounds.toolOff);
    return borderOnly;
}

bool PUZZLE_PIECES_SYSTEM::SetMagnifer() {
    magnifier = !magnifier;
    // The screen texture is taken only when the magnifier is switched on.
    if (magnifier && magnifierSprite) magnifierSprite->SetTexture(env::Gfx()->GetScreen());
    Play(magnifier ? sounds.toolOn : sounds.toolOff);
    return magnifier;
}

// Clears any selection, drops the grab and anchors a zero-sized band at the mouse.
void PUZZLE_PIECES_SYSTEM::SelectionStart() {
    if (selectionSprite) {
        selectionSprite->SetPos(0, 0);
        selectionSprite->SetSizePix(0, 0);
    }
    ResetAllocation();
    const ZEL::ST_INPUT& in = env::Input();
    grabbed = 0;
    selecting = true;
    selStart = selEnd = JST::iPOINT(in.GetMouseX(), in.GetMouseY());
    if (selectionSprite) selectionSprite->SetPos(selStart.x, selStart.y);
}

void PUZZLE_PIECES_SYSTEM::CheckTheSelection() {
    const int frameGroup = FrameGroup();
    // The band is drawn on the screen; each piece is tested in its own coordinates.
    const JST::fPOINT tableA = MouseAt(selStart, false), tableB = MouseAt(selEnd, false);
    const JST::fPOINT pocketA = MouseAt(selStart, true), pocketB = MouseAt(selEnd, true);
    // A piece stays eligible only if it lies inside the band, is not in a locked frame group, is
    // not shut in a closed pocket, is not fixed, and lies on the same side (pocket or table) where
    // the press began. A grouped hit selects its adjacent run and skips past it.
    for (int i = 0; i < static_cast<int>(order.size());) {
        PUZZLE_PIECES* p = order[i];
        const JST::fPOINT a = p->BK != 0 ? pocketA : tableA, b = p->BK != 0 ? pocketB : tableB;
        const bool eligible = p->PieceInFrame(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                                              static_cast<int>(b.y)) &&
                              !(FrameLocked() && p->nstr != 0 && p->nstr == frameGroup) && !InClosedPocket(p) &&
                              !p->fixed && ((p->BK != 0) == pressInPocket);
        if (!eligible) {
            p->selected = false;
            ++i;
        } else if (p->nstr != 0) {
            i = VidelStr(i);
        } else {
            p->selected = true;
            ++i;
        }
    }
}

// Counts each loose selected piece, the first group once, and each selected piece of any other
// group. When the count stays at 1 or less, as for a single piece or one group alone, the
// selection is cleared.
void PUZZLE_PIECES_SYSTEM::CheckCountAllocation() {
    int count = 0, firstGroup = 0;
    for (const PUZZLE_PIECES* p : grid) {
        if (!p->selected) continue;
        if (p->nstr == 0) ++count;
        else if (firstGroup == 0) {
            firstGroup = p->nstr;
            ++count;
        } else if (p->nstr != firstGroup) {
            ++count;
        }
    }
    if (count <= 1) ResetAllocation();
}

// Moves the selected loose pieces into or out of the pocket. Putting them into a closed pocket
// scatters them at random spots.
void PUZZLE_PIECES_SYSTEM::VK(bool put) {
    const int cw0 = grid.empty() ? 0 : grid[0]->cellW;
    for (PUZZLE_PIECES* p : order) {
        if (!p->selected || p->nstr != 0) continue;
        SetPocketed(p, put ? 1 : 0);
        if (put && pocket && !pocket->open) PlaceInClosedPocket(p, cw0);
    }
}

void PUZZLE_PIECES_SYSTEM::PlaceInClosedPocket(PUZZLE_PIECES* p, int cellW) {
    // Somewhere in the pocket's area, which is screen pixels; the pieces' coordinates are at the
    // table's scale.
    const float s = view.Scale();
    // Example: pocket area 300 pixels wide at scale 0.5 is 600 table units, so with 60-unit cells
    // x falls in 0..540.
    const int y = env::Random().GetRandomI(0, static_cast<int>(pocket->areaH / s) - cellW, 0);
    const int x = env::Random().GetRandomI(0, static_cast<int>(pocket->areaW / s) - cellW, 0);
    p->SetPos(static_cast<float>(x), static_cast<float>(y));
}

void PUZZLE_PIECES_SYSTEM::VKoffNSTR(int group) {
    for (PUZZLE_PIECES* p : order)
        if (p->nstr == group) SetPocketed(p, 0);
}

// Handles one input phase per call, in priority order: floating preview, right button, left press,
// drag, release, then hover. 1004 is returned each time the call has just cleared the hints with
// HelpOff. 1007 is returned when it has just switched the magnifier off, and 1005 after
// bShowLitleFrame. Otherwise it returns 0, or 126 for the pending tip.
int PUZZLE_PIECES_SYSTEM::PlayerActivity() {
    ZEL::ST_INPUT& in = env::Input();
    const int mx = in.GetMouseX(), my = in.GetMouseY();
    const bool overPocket = pocket && pocket->MouseInPocket();
    const bool pocketOpen = pocket && pocket->open;

    // The floating picture first: a click or drag on it goes nowhere else.
    if (!overPocket && fly && preview && grabbed == 0 && !selecting) {
        const int answer = preview->Update(0, 0.0f);
        // Answers 1 to 3 set the preview's size, 4 drags it and 5 shows the frame. Any nonzero
        // answer uses up this frame's input.
        if (answer >= 1 && answer <= 3) {
            preview->SetSize(answer);
        } else if (answer == 4) {
            int dx = 0, dy = 0;
            in.GetMouseOffset(&dx, &dy);
            preview->Move(dx, dy);
        } else if (answer == 5) {
            bShowLitleFrame();
            return 1005;
        }
        if (answer != 0) return 0;
    }

    // Right button: turns.
    if (in.Rkm() == 1 && !selecting) {
        if (magnifier) {
            magnifier = false;
            grabbed = 0;
            return 1007;
        }
        // With rotation off, a right click only plays the refusal sound.
        if (!rt) {
            Play(sounds.rotationWrong);
            return 0;
        }
        bool once = false;
        // once marks a grab made just for this click; release() drops it again so a left-button
        // drag is not disturbed.
        if (grabbed == 0) {
            grabbed = WhoIn(mx, my);
            once = true;
            if (grabbed == 0) {
                if (hintOn) {
                    HelpOff();
                    return 1004;
                }
                return 0;
            }
        }
        PUZZLE_PIECES* p = order[grabbed - 1];
        auto release = [&] { if (once) grabbed = 0; };
        if (InClosedPocket(p)) {
            Play(sounds.rotationWrong);
            release();
            return 0;
        }
        if (p->selected) {
            Play(sounds.rotation);
            for (PUZZLE_PIECES* q : order) {
                if (!q->selected || q->Turning()) continue;
                const JST::fPOINT at = MouseAt({mx, my}, q->BK != 0);
                q->ChangeRot(at.x, at.y);
            }
        } else if (p->nstr != 0) {
            if (FrameLocked() && p->nstr == FrameGroup()) {
                Play(sounds.rotationWrong);
                release();
                return 0;
            }
            Play(sounds.rotation);
            const JST::fPOINT at = MouseAt({mx, my}, p->BK != 0);
            RotStr(p->nstr, at.x, at.y);
        } else {
            // A loose table piece cannot be turned when the press began over the pocket.
            if (p->BK == 0 && pressInPocket) {
                Play(sounds.rotationWrong);
                release();
                return 0;
            }
            if (!p->Turning()) {
                Play(sounds.rotation);
                const JST::fPOINT at = MouseAt({mx, my}, p->BK != 0);
                p->ChangeRot(at.x, at.y);
            }
        }
        release();
        // Turning a hinted piece keeps the hint alive.
        if (p->hinted) return 0;
        HelpOff();
        return 1004;
    }

    // Left press: pick up.
    if (in.Lkm() == 1) {
        selecting = false;
        if (magnifier) {
            magnifier = false;
            return 1007;
        }
        pressInPocket = overPocket;
        lastMouse = JST::iPOINT(mx, my);
        grabbed = WhoIn(mx, my);
        if (grabbed == 0) {
            if (!(overPocket && !pocketOpen)) SelectionStart();
            return 0;
        }
        if (setup.showTips && tipPending) {
            grabbed = 0;  // the press brings the pocket tip; it picks nothing up
            return 126;
        }
        PUZZLE_PIECES* p = order[grabbed - 1];
        int code = 0;
        // Fixed pieces and pieces shut in a closed pocket cannot be lifted.
        if (InClosedPocket(p) || p->fixed) {
            // Not to be picked up: the press draws a selection instead.
            grabbed = 0;
            SelectionStart();
            return 0;
        } else if (p->selected) {
            if (p->BK == 0 && pressInPocket) {
                grabbed = 0;
                SelectionStart();
                return 0;
            }
            // The whole selection rises to the top and, with the pocket open, is pocketed.
            SwapVstr();
            Play(sounds.pickUp);
            if (pocketOpen) VK(true);
        } else if (p->nstr != 0) {
            if ((FrameLocked() && p->nstr == FrameGroup()) || (p->BK == 0 && pressInPocket)) {
                grabbed = 0;
                SelectionStart();
                return 0;
            }
            GlowNstr(p->nstr);
            SwapStrDown(p->nstr, 0, true);
            Play(sounds.pickUp);
            // The group now sits at the front of `order`.
            grabbed = 1;
        } else {
            if (p->BK == 0 && pressInPocket) {
                grabbed = 0;
                SelectionStart();
                return 0;
            }
            // A single piece is brought to the top, lifted and, with the pocket open, pocketed.
            MoveToIndex(grabbed - 1, 0);
            p->liftDir = 1;
            p->highlight = true;
            if (pocketOpen) SetPocketed(p, 1);
            Play(sounds.pickUp);
            grabbed = 1;
            if (hintOn && !p->hinted) {
                HelpOff();
                code = 1004;
            }
            if (!p->selected) ResetAllocation();
        }
        if (code != 0) return code;
        // The grab is looked up again after the restack, which hits the topmost piece under the
        // mouse, normally the one just lifted.
        grabbed = WhoIn(mx, my);
        return 0;
    }

    // Held: drag.
    if (in.Lkm() >= 2) {
        if (grabbed > 0 && grabbed <= static_cast<int>(order.size())) {
            PUZZLE_PIECES* p = order[grabbed - 1];
            // The hand moves in screen pixels; the pieces in the table's, which the zoom scales.
            const float s = view.Scale();
            // Example: at scale 0.5 a 10-pixel mouse move drags the piece 20 table units.
            PieceMove(grabbed - 1, float(mx - lastMouse.x) / s, float(my - lastMouse.y) / s);
            if (p->nstr != 0) GlowNstr(p->nstr);
            else p->highlight = true;
            lastMouse = JST::iPOINT(mx, my);
        } else if (selecting) {
            selEnd = JST::iPOINT(mx, my);
            if (selectionSprite) {
                selectionSprite->SetPos(std::min(selStart.x, selEnd.x), std::min(selStart.y, selEnd.y));
                selectionSprite->SetSizePix(std::abs(selEnd.x - selStart.x), std::abs(selEnd.y - selStart.y));
            }
        }
        return 0;
    }

    // Release: drop.
    if (in.Lkm() == -1) {
        if (selecting) {
            if (selectionSprite) {
                selectionSprite->SetPos(0, 0);
                selectionSprite->SetSizePix(0, 0);
            }
            selStart = selEnd = JST::iPOINT(0, 0);
            selecting = false;
            CheckCountAllocation();
            return 0;
        }
        if (grabbed > 0 && grabbed <= static_cast<int>(order.size())) {
            PUZZLE_PIECES* p = order[grabbed - 1];
            Play(sounds.put);
            selStart = selEnd = JST::iPOINT(0, 0);
            selecting = false;
            bool placed = false;
            // The fast collector is tried before the drop is handled; a piece it places becomes
            // fixed.
            if (setup.fastCollector && !overPocket) placed = TestFastCollector(grabbed - 1);
            if (p->selected) {
                ChangeShadowVstr(-1);
                if (overPocket) {
                    VK(true);
                    HelpOff();
                    ResetAllocation();
                    grabbed = 0;
                    return 1004;
                }
                VK(false);
            } else if (p->nstr != 0) {
                if (FrameLocked() && p->nstr == FrameGroup()) {
                    grabbed = 0;
                    return 0;
                }
                // sinkGroup lets Routin move the group down in `order` once it has landed;
                // GlueNstr then tries joins for every member.
                sinkGroup = p->nstr;
                SwapStrDown(p->nstr, 0, true);
                ChangeShadow(-1, p->nstr, false);
                GlueNstr(Index(p));
                if (!order.empty() && order[0]->nstr != 0) GlowNstr(order[0]->nstr);
            } else {
                SetPocketed(p, 0);
                p->liftDir = -1;
                p->highlight = true;
                bool joined = false;
                // Each successful join pulls the whole new group out of the pocket before the next
                // try.
                while (Banzai(Index(p))) {
                    joined = true;
                    if (p->nstr != 0) VKoffNSTR(p->nstr);
                }
                if (joined) {
                    grabbed = 0;
                    HelpOff();
                    return 1004;
                }
                if (overPocket) {
                    HelpOff();
                    SetPocketed(p, 1);
                    if (!pocketOpen && pocket) PlaceInClosedPocket(p, grid.empty() ? 0 : grid[0]->cellW);
                    grabbed = 0;
                    return 1004;
                }
                // A piece placed by the fast collector goes below the other loose pieces.
                if (placed) SwapDown(Index(p));
            }
        }
        grabbed = 0;
        return 0;
    }

    // Hover.
    if (in.Lkm() == 0 && !magnifier) {
        pressInPocket = overPocket;
        const int who = WhoIn(mx, my);
        if (who > 0) {
            PUZZLE_PIECES* p = order[who - 1];
            // Over the pocket, only pocket pieces light up, and loose ones only while the pocket
            // is not moving.
            const bool allowed = overPocket ? (p->BK != 0 && (p->nstr != 0 || !(pocket && pocket->motion != 0)))
                                            : true;
            if (allowed && !InClosedPocket(p)) {
                if (p->nstr != 0) {
                    if (!(FrameLocked() && p->nstr == FrameGroup()) && p->nstr != glowGroup) GlowNstr(p->nstr);
                } else {
                    p->highlight = true;
                }
            }
        }
    }
    return 0;
}

void PUZZLE_PIECES_SYSTEM::Routin() {
    const float dt = env::Dt();
    // Example: Min 1000 gives a hint period of 3 seconds.
    const float hintPeriod = Min * 0.003f;
    if (grabbed > 0) grabTime += dt;
    else grabTime = 0.0f;

    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        PUZZLE_PIECES* p = order[i];
        p->Update(borderOnly, dt);
        // The highlight lasts only until the next Routin; PlayerActivity sets it again each frame
        // while the mouse keeps the piece lit.
        p->highlight = false;
        if (p->lift != 0.0f || p->Flying()) continue;
        // Resting pieces outside the clip rectangle (inset by half a cell) are pushed back at 1000
        // units per second, about 16 per frame at 60 fps. Pocket pieces are only pushed back from
        // the right and bottom edges.
        const float step = 1000.0f * dt, half = static_cast<float>(p->cellW / 2);
        const float x = p->GetPosX(), y = p->GetPosY();
        if (p->BK == 0) {
            if (x > clipRight - half) PieceMove(i, -step, 0);
            if (x < clipLeft + half) PieceMove(i, step, 0);
            if (y < clipTop + half) PieceMove(i, 0, step);
            if (y > clipBottom - half) PieceMove(i, 0, -step);
        } else if (pocket) {
            // The pocket's area is screen pixels; its pieces' coordinates are at the table's scale.
            const float s = view.Scale();
            if (x > pocket->areaW / s - p->cellW / 1.2f) PieceMove(i, -step, 0);
            if (y > pocket->areaH / s - p->cellH / 1.2f) PieceMove(i, 0, -step);
        }
    }
    // As soon as any member of the sinking group has landed, the group moves to the end of `order`
    // and the -1 marks the sink as done.
    if (sinkGroup > 0) {
        for (const PUZZLE_PIECES* p : order) {
            if (p->nstr == sinkGroup && p->lift == 0.0f) {
                SwapStrUp(sinkGroup, false);
                sinkGroup = -1;
                break;
            }
        }
    }
    if (hintOn && hintTimer >= hintPeriod && helpSparks) {
        const JST::fPOINT off = pocket ? pocket->ScrollOffset() : JST::fPOINT();
        const float s = view.Scale();
        for (const JST::iPOINT& h : hintPair) {
            const PUZZLE_PIECES* p = GridAt(h);
            if (!p) continue;
            // The sparks fly on the table: a pocketed piece's are put where it shows.
            const JST::fPOINT t = TablePos(p);
            const float x = t.x + (p->BK ? off.x / s : 0.0f), y = t.y + (p->BK ? off.y / s : 0.0f);
            helpSparks->SetZone(static_cast<int>(x), static_cast<int>(y),
                                std::min(static_cast<int>(p->cellW * 0.7f), static_cast<int>(p->cellH * 0.7f)));
            helpSparks->ShootAt(kHintSparks, static_cast<int>(x), static_cast<int>(y));
        }
    }
    if (regBr < 2) BorderToCenter();
    if (glowGroup > 0) {
        // The phase grows by π per second and the glow ends at π, so sin(glowPhase) rises from 0
        // to 1 and back over one second.
        glowPhase += 3.14159265f * dt;
        if (glowPhase > 3.14159265f) {
            glowPhase = 0.0f;
            glowGroup = -1;
        }
    }
    // Steps through the ring pieces, one per ringStepTime; -2 marks the ring as finished.
    if (ringStep >= 0) {
        ringTimer += dt;
        if (ringTimer > ringStepTime) {
            ringTimer = 0.0f;
            ++ringStep;
            if (ringStep >= static_cast<int>(ring.size())) ringStep = -2;
        }
    }
    // Every 0.3 seconds a random piece flashes while winFlashes remain; 10 flashes take about 3
    // seconds. Then winStep becomes -2.
    if (winStep >= 0) {
        winTimer += dt;
        if (winTimer > 0.3f) {
            winTimer = 0.0f;
            if (winFlashes > 0) {
                --winFlashes;
                winStep = env::Random().GetRandomI(0, countX * countY - 1, 0);
            } else {
                winStep = -2;
            }
        }
    }
    // The reset comes after the spark check, so sparks are shot once per period.
    if (hintTimer >= hintPeriod) hintTimer = 0.0f;
    hintTimer += dt;
    if (spark) spark->angle += 6.0f * dt;
}

} // namespace GAME
