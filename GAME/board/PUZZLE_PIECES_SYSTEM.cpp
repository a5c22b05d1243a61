/*
 * Runs one puzzle board from the chosen picture to its finish. The constructor makes the shared
 * sprites and the three particle emitters and publishes the emitters. Init loads the picture, a
 * blank grid layer of the same size and the floating-picture window. Update then steps a state
 * number: states 1 and 2 each last one frame while Render shows the picture and then the grid
 * preview, and state 3 cuts the pieces and moves to state 4, where play runs. In play, Render
 * draws the table, the pieces from back to front, the pocket and overlays, and PostRender adds the
 * magnifier, the completion dialog and the notice on top.
 */
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"

#include "GAME/board/BoardEmitters.h"
#include "GAME/board/BoardEnv.h"
#include "GAME/board/BoardWindow.h"
#include "GAME/board/FineCutPicture.h"
#include "GAME/board/FLUING_FRAME.h"
#include "GAME/board/PUZZLE_POCKET.h"
#include "GAME/board/PUZZLE_SCORE.h"
#include "GAME/data/Config.h"
#include "GAME/data/CutResolution.h"
#include "GAME/data/OwnPictureStore.h"
#include "ST/audio/ST_SS.h"
#include "ST/core/Diag.h"
#include "GAME/data/PictureSource.h"
#include "ST/core/PackSelection.h"
#include "ST/core/iFile.h"
#include "ST/gui/PARTIC.h"
#include "ST/gui/JSPRITE.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace GAME {

// The constructor sets these. Unpublish clears each one only while it still points at this board's
// own emitter, so a board that goes away never clears the emitters of a board made after it.
ZEL::PARTIC_CIRCLE* partHelp = nullptr;
ZEL::PARTIC_CIRCLE* partGlue = nullptr;
ZEL::PARTIC* ePartBullet = nullptr;

namespace {
constexpr int kSparkCapacity = 2000;

template <class T>
void Unpublish(T*& global, T* own) {
    if (global == own) global = nullptr;
}
// The cut draws its lines into the white grid layer in this colour: the fill's barriers.
constexpr std::uint32_t kCutLine = 0x00FFFFFF;
} // namespace

PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM() {
    ZEL::ZELGFX* gfx = env::Gfx();
    // The pictures come from whichever pack the caller made current.
    table = new JSPRITE(chFrontColor);
    scorePanel = new JSPRITE(chUP_SCORE_PANEL);
    scorePanel->CalculateHotSpot(5);
    scorePanel->SetPos(env::Middle().x, 0);
    spark = new JSPRITE(chPARTIC_SNOW_CURSOR);
    spark->SetColorU(0x88FFFFFF);
    spark->SetSize(0.4f, 0.4f);
    spark->SetBlendMode(2);
    // A 10 by 10 texture filled with one translucent colour, drawn under the selection rectangle;
    // its sprite starts at 0 by 0 pixels.
    const std::uint32_t sel = gfx->TextureCreate(10, 10);
    if (auto* px = static_cast<GAMETOOLS::Pixel*>(gfx->TextureLock(sel))) {
        GAMETOOLS::PillAll(0x661E90FF, px, {10, 10});
        gfx->TextureUnlock(sel);
    }
    selectionSprite = new JSPRITE(sel);
    selectionSprite->SetTexelCoord(0, 0, 1, 1);
    selectionSprite->CalculateHotSpot(1);
    selectionSprite->SetSizePix(0, 0);
    // The magnifier samples the screen's texture; Reset hands it the screen again when play
    // begins.
    magnifierSprite = new JSPRITE(gfx->GetScreen());
    magnifierSprite->SetSizePix(200, 150);
    magnifierSprite->SetBlendMode(0);
    pocket = new PUZZLE_POCKET;
    score = new PUZZLE_SCORE;

    helpSparks = new ZEL::PARTIC_CIRCLE(chPARTIC_ICE_PIECE, 0, kSparkCapacity);
    helpSparks->SetType(2);
    glueSparks = new ZEL::PARTIC_CIRCLE(chPARTIC_SNOW_CURSOR, 0, kSparkCapacity);
    glueSparks->SetType(2);
    glueSparks->system.startColor = 0x00FF0000u;
    glueSparks->system.middleColor = 0xFFFF4D00u;
    glueSparks->system.endColor = 0x00FFCC00u;
    bulletSparks = new ZEL::PARTIC(chPARTIC_SNOW_CURSOR, 0, kSparkCapacity);
    bulletSparks->SetType(0);
    bulletSparks->system.startColor = 0xFFFFFFFFu;
    bulletSparks->system.middleColor = 0xBBFFFFFFu;  // an even fade from white
    bulletSparks->system.endColor = 0x77FFFFFFu;
    for (ZEL::PARTIC* e : {static_cast<ZEL::PARTIC*>(helpSparks), static_cast<ZEL::PARTIC*>(glueSparks), bulletSparks})
        e->SetEmission(0.0f);
    partHelp = helpSparks;
    partGlue = glueSparks;
    ePartBullet = bulletSparks;

    SetClip(env::ScreenW(), env::ScreenH());
    ResetRegistr();
}

// The published pointers are cleared before the emitters they point at are deleted.
PUZZLE_PIECES_SYSTEM::~PUZZLE_PIECES_SYSTEM() {
    ClearPieces();
    for (JST::STE* e : effects) delete e;
    delete picture;
    delete gridLayer;
    delete table;
    delete scorePanel;
    delete spark;
    delete selectionSprite;
    delete magnifierSprite;
    delete pocket;
    delete preview;
    delete score;
    delete notice;
    delete dialog;
    Unpublish(partHelp, helpSparks);
    Unpublish(partGlue, glueSparks);
    Unpublish(ePartBullet, bulletSparks);
    delete helpSparks;
    delete glueSparks;
    delete bulletSparks;
}

// The pieces are owned by order; grid and ring hold the same pointers, so they are only emptied.
void PUZZLE_PIECES_SYSTEM::ClearPieces() {
    for (PUZZLE_PIECES* p : order) delete p;
    order.clear();
    grid.clear();
    ring.clear();
}

// A missing sound plays nothing.
void PUZZLE_PIECES_SYSTEM::Play(ZEL::ST_A* s) {
    if (s) s->Render(0);
}

void PUZZLE_PIECES_SYSTEM::SetClip(int w, int h) {
    screenW = w;
    screenH = h;
    view.SetScreen(w, h);
    // A big puzzle's table keeps its size; the others' table is the screen.
    if (!bigTable) SetTableSize(static_cast<float>(w), static_cast<float>(h));
}

void PUZZLE_PIECES_SYSTEM::SetColored(std::uint32_t colour) {
    if (table) table->SetColorU(colour);
}

void PUZZLE_PIECES_SYSTEM::SetOptions(int min, float d, bool r, int tb) {
    Min = min;
    distort = d;
    rt = r;
    typeborder = tb;
}

void PUZZLE_PIECES_SYSTEM::Init(const char* img, int min, int areaHeight, PUZZLE_PLAYER_PROFILE* prof, bool r,
                                float d, int tb) {
    ZEL::Diag("PIECE SYSTEM    Init");
    // The current pack is recorded before anything is loaded; a player's own picture clears it
    // again.
    const char* pack = ZEL::ifile.ZipGetCurrentPack();
    ImgPkAdr = pack ? pack : "";
    scoreSaved = false;
    SetOptions(min, d, r, tb);
    profile = prof;
    ImgAdr = img ? img : "";
    delete picture;
    if (PictureSource::IsOwn(ImgAdr)) {
        // A player's own picture is the game's copy of it, a plain file in no pack.
        ImgPkAdr.clear();
        const ZEL::PackSelection plain(nullptr, nullptr);
        picture = new JSPRITE(PictureSource::OwnFile(ImgAdr).c_str());
    } else {
        picture = new JSPRITE(ImgAdr.c_str());
    }
    LoadFineCutPicture(*picture, ImgAdr, min);
    delete gridLayer;
    const JST::iPOINT size = picture->imageSize;
    // The grid layer matches the picture's pixel size, with at least 1 by 1 pixels.
    std::uint32_t layer = env::Gfx()->TextureCreate(std::max(1, size.x), std::max(1, size.y));
    gridLayer = new JSPRITE(layer);
    gridLayer->SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    FitPicture(areaHeight);
    delete preview;
    {
        // The floating picture's buttons come from the level pack.
        const ZEL::PackSelection pack(C_NAME_PACK_LEVEL, C_PAS_LEVEL);
        // A fine cut's picture is floated at the size of the screen's pictures, not its own.
        previewFit = std::min({1.0f, static_cast<float>(OwnPictureStore::kMaxWidth) / std::max(1, size.x),
                               static_cast<float>(OwnPictureStore::kMaxHeight) / std::max(1, size.y)});
        preview = new FLUING_FRAME(static_cast<int>(size.x * previewFit), static_cast<int>(size.y * previewFit));
    }
    preview->SetPos(50, 50);
    // Size step 2 gives the window a scale of 0.6.
    preview->SetSize(2);
    ResetRegistr();
    ZEL::Diag("PIECE SYSTEM    Init compleate");
}

// The picture only ever shrinks, to fit the area less a margin of 5% of the screen height above
// and below. On a 768-high screen with areaHeight 0, the margin is 38 and the room is 692, so a
// 1000-high picture gets scale 0.692. The picture is centred across the screen and within the
// area, and the grid layer follows it so the lines stay on the picture.
void PUZZLE_PIECES_SYSTEM::FitPicture(int areaHeight) {
    if (!picture) return;
    const int sh = env::ScreenH(), sw = env::ScreenW();
    if (areaHeight == 0) areaHeight = sh;
    const int m = static_cast<int>(sh * 0.05);
    const int h = areaHeight - 2 * m;
    const int ph = picture->imageSize.y;
    float s = 1.0f;
    if (ph > 0 && h < ph) s = (static_cast<float>(h) * 100.0f / static_cast<float>(ph)) / 100.0f;
    picture->SetSize(s, s);
    picture->SetPos(sw / 2, areaHeight / 2);
    if (gridLayer) {
        gridLayer->SetSize(s, s);
        gridLayer->pos = picture->pos;
    }
}

// Only states up to 2 and state 4 are handled. In state 4 the picture moves to the table's middle,
// and the table is stretched over the clip bounds, centred on the table when it is big and on the
// screen otherwise.
void PUZZLE_PIECES_SYSTEM::Reset(int areaHeight) {
    ZEL::Diag("Piece system reset ...");
    if (state <= 2) {
        ZEL::Diag(" state<3 ");
        FitPicture(areaHeight);
    } else if (state == 4) {
        ZEL::Diag(" state=4 ");
        if (picture) picture->SetPos(TableMiddle().x, TableMiddle().y);
        if (magnifierSprite) magnifierSprite->SetTexture(env::Gfx()->GetScreen());
        if (table) {
            table->SetSizePix(clipRight - clipLeft, clipBottom - clipTop);
            if (bigTable) table->SetPos(TableMiddle().x, TableMiddle().y);
            else table->SetPos(env::ScreenW() / 2, env::ScreenH() / 2);
            table->CalculateHotSpot(0);
            table->StreckenTexelz();
        }
    }
    ZEL::Diag("Reset ok");
}

// State 0 does nothing. States 1 and 2 each last a single frame, and state 3 cuts, lays out the
// table and enters play at state 4, all within one call.
int PUZZLE_PIECES_SYSTEM::Update(int, float) {
    switch (state) {
    case 0:
        return 0;
    case 1:
    case 2:
        ++state;
        return 0;
    case 3:
        Narezator();
        state = 4;
        Reset(0);
        return 0;
    default:
        break;
    }
    if (notice) {
        // Nothing else happens, and the clocks stand still, until the notice is answered.
        const int answer = notice->Update();
        if (answer == 0) return 0;
        delete notice;
        notice = nullptr;
        // A notice answer of -1 becomes -8; any other non-zero answer just closes the notice.
        return answer == -1 ? -8 : 0;
    }
    const float dt = env::Dt();
    // The two clocks run only in play frames with no notice open.
    regTa += dt;
    regT += dt;
    if (score) score->Update();
    Routin();
    UpdateEffects();
    if (selecting) CheckTheSelection();
    // On the first frame of completion LevelWin runs and 54 is returned. Later frames wait for the
    // dialog and give -8 once it answers -1, or at once when there is no dialog; while the dialog
    // is open, the frame ends on the fragment check below.
    if (winStep == -2) {
        if (!levelWon) {
            LevelWin();
            return 54;
        }
        // Without a dialog there is no answer to wait for.
        if (!dialog || dialog->Update() == -1) return -8;
    } else {
        // The view answers the wheel and the keys wherever the mouse is, over the pocket too.
        if (UpdateView()) return 0;
        int pr = 0;
        if (pocket) {
            // The sounds are handed to the pocket on every frame, so a change to them reaches it.
            pocket->useSound = sounds.usePocket;
            pocket->closeSound = sounds.closePocket;
            pr = pocket->Update();
        }
        // A pocket result of 1 stops the hint and any selection, resets the allocation and ends
        // the frame.
        if (pr == 1) {
            regGVN = true;
            HelpOff();
            ResetAllocation();
            selecting = false;
            return 0;
        }
        // Over the button the frame ends, unless a piece or a selection is being carried there:
        // its release must still be seen, and a piece dropped on the closed pocket goes in.
        if (pr == -2 && grabbed == 0 && !selecting) return 0;
        const int code = PlayerActivity();
        // These codes are passed straight up. Any other code ends on the fragment count, which
        // gives 1 when regF is 1.
        if (code == 1007 || code == 1005 || code == 1004 || code == 126) return code;
    }
    return regF == 1 ? 1 : 0;
}

// In play, the drawing order decides what lies above what: the table, the faint picture, the
// pieces, the score, the pocket with its pieces and the lifted ones, its button, the selection,
// the hint's sparks on the table, the spark trails on the screen, and then the effects.
int PUZZLE_PIECES_SYSTEM::Render(int) {
    ZEL::ZELGFX* gfx = env::Gfx();
    switch (state) {
    case 1:
        if (picture) picture->Render(0);
        break;
    case 2:
        if (plate && picture) {
            plate->SetSizePix(picture->imageSize.x + 65, picture->imageSize.y + 65);
            plate->scale = picture->scale;
            plate->CalculateHotSpot(0);
            plate->Render(picture->pos.x, picture->pos.y);
        }
        gfx->SetAnisotropic(true);
        if (picture) picture->Render(0);
        if (gridLayer) gridLayer->Render(0);
        break;
    case 4:
        Debug();
        DrawOnTable();
        if (table) table->Render(0);
        // With frame set, the picture shows under the pieces at alpha 0xAA.
        if (frame && picture) {
            picture->SetColorU(0xAAFFFFFF);
            picture->Render(0);
        }
        RenderPieces();
        DrawOnScreen();
        if (scorePanel) scorePanel->Render(0);
        if (score) {
            score->font = fonts.score;
            score->Render(env::Middle().x, (scorePanel ? scorePanel->imageSize.y : 0) / 3 + 5);
        }
        RenderLitleFrame();
        if (pocket) pocket->Render();
        Odnoklasniki();
        if (pocket) pocket->RenderButton();
        if (selecting && selectionSprite) {
            selectionSprite->Render(0);
            // The four lines join the corners directly, so the box draws the same whichever way
            // the drag went.
            const float x1 = float(selStart.x), y1 = float(selStart.y), x2 = float(selEnd.x), y2 = float(selEnd.y);
            gfx->RenderLine(x1, y1, x2, y1, 0xFF1E90FF);
            gfx->RenderLine(x2, y1, x2, y2, 0xFF1E90FF);
            gfx->RenderLine(x2, y2, x1, y2, 0xFF1E90FF);
            gfx->RenderLine(x1, y2, x1, y1, 0xFF1E90FF);
        }
        DrawOnTable();
        if (helpSparks) helpSparks->Render(0);
        DrawOnScreen();
        if (bulletSparks) bulletSparks->Render(0);
        RenderEffects();
        break;
    default:
        break;
    }
    return 0;
}

void PUZZLE_PIECES_SYSTEM::PostRender() {
    // In this order the dialog and the notice lie over the magnifier.
    if (state == 4 && magnifier && magnifierSprite) RenderMagnifier();
    if (winStep == -2 && dialog) dialog->Render();
    if (notice) notice->Render();
}

// A 140 by 105 area around the mouse is drawn at 200 by 150, about 1.43 times as large; both the
// mouse point and the border are held inside the screen.
void PUZZLE_PIECES_SYSTEM::RenderMagnifier() {
    ZEL::ST_INPUT& in = env::Input();
    const int sw = env::ScreenW(), sh = env::ScreenH();
    const int mx = std::clamp(in.GetMouseX(), 0, sw - 1), my = std::clamp(in.GetMouseY(), 0, sh - 1);
    ZEL::ZELGFX* gfx = env::Gfx();
    const JST::fPOINT tl = gfx->DesignToScreenUV(mx - 70.0f, my - 52.5f);
    const JST::fPOINT br = gfx->DesignToScreenUV(mx + 70.0f, my + 52.5f);
    magnifierSprite->SetTexelCoord(tl.x, tl.y, br.x, br.y);
    magnifierSprite->SetPos(mx, my);
    magnifierSprite->CalculateHotSpot(0);
    magnifierSprite->Render(0);
    const float l = float(std::max(mx - 100, 1)), t = float(std::max(my - 75, 1));
    const float r = float(std::min(mx + 100, sw - 1)), b = float(std::min(my + 75, sh - 1));
    gfx->RenderLine(l, t, r, t, 0xFF1A4780);
    gfx->RenderLine(r, t, r, b, 0xFF1A4780);
    gfx->RenderLine(r, b, l, b, 0xFF1A4780);
    gfx->RenderLine(l, b, l, t, 0xFF1A4780);
}

// order[0] is drawn last and so lies on top. Pocketed and lifted pieces are left to Odnoklasniki.
// Single pieces outside the view are skipped, and groups are drawn whole by DrawPieceShadowNstr.
void PUZZLE_PIECES_SYSTEM::RenderPieces() {
    env::Gfx()->SetAnisotropic(true);
    PrepareCulling();
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        PUZZLE_PIECES* p = order[i];
        if (p->BK != 0 || p->lift != 0.0f) continue;
        if (p->nstr == 0) {
            if (!InView(p)) continue;
            p->RenderShadow();
            p->Render();
        } else {
            const int next = DrawPieceShadowNstr(i);
            i = next;  // the loop's decrement steps on from the first piece outside the group
        }
    }
    if (helpSparks) helpSparks->Render(0);
}

void PUZZLE_PIECES_SYSTEM::Odnoklasniki() {
    // The pocket's pieces and the lifted ones, above the pocket; each in its own coordinates.
    const JST::fPOINT off = pocket ? pocket->ScrollOffset() : JST::fPOINT();
    const float s = view.Scale();
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        PUZZLE_PIECES* p = order[i];
        if (p->BK != 0) {
            DrawInPocket();
            // The scroll offset is divided by the view scale because the pocket's pieces are drawn
            // at that scale; for example, an offset of 40 at scale 2 moves a piece by 20.
            const float x = p->GetPosX() + off.x / s, y = p->GetPosY() + off.y / s;
            p->RenderShadow(x, y);
            p->Render(x, y);
        } else if (p->lift != 0.0f) {
            // The transform is set for each piece, since pocketed and lifted pieces can alternate
            // in order.
            DrawOnTable();
            if (p->nstr == 0) {
                p->RenderShadow();
                p->Render();
            } else {
                i = DrawPieceShadowNstr(i);
            }
        }
    }
    DrawOnScreen();
}

// ---- the cut ----

void PUZZLE_PIECES_SYSTEM::DrawGrid(std::uint32_t colour, int thick, std::uint32_t texture) {
    if (!picture) return;
    const JST::iPOINT size = picture->imageSize;
    // The cut just laid for these options is the one to draw; laying it again would look at
    // the fills again. The options' preview of a fine cut is drawn over the book's picture while
    // the sliders move; the cut itself is laid on the large picture, so a sketch does there.
    const bool sketch = thick == 1 && Min >= kFineCutFrom;
    if (layout.W != size.x || layout.H != size.y || layout.Min != Min || layout.distort != distort ||
        (layout.sketch && !sketch))
        layout = ComputeCutLayout(size.x, size.y, Min, distort, sketch);
    cellPoints = layout.cellPoints;
    ZEL::ZELGFX* gfx = env::Gfx();
    // With no texture given, the lines go into the grid layer, which is first cleared to
    // 0x00FFFFFF; a texture that is given is drawn on as it stands, and a failed lock draws
    // nothing.
    const std::uint32_t target = texture ? texture : (gridLayer ? gridLayer->GetTexture() : 0);
    auto* px = reinterpret_cast<GAMETOOLS::Pixel*>(gfx->TextureLock(target));
    if (!px) return;
    const JST::iPOINT tsize = gfx->lastTexSize;
    if (texture == 0) GAMETOOLS::PillAll(0x00FFFFFF, px, tsize);
    DrawCutLines(layout, px, tsize, colour);
    if (thick == 1) GAMETOOLS::DrawGrid3px(colour, px, tsize);
    gfx->TextureUnlock(target);
}

// Textures come in row-major order at index c + r * countX, each pieceW + 1 by pieceH + 1 pixels.
// A texture whose lock failed, or every texture when the mask could not be locked, gets no job and
// stays as created, but it keeps its place in the list.
std::vector<std::uint32_t> PUZZLE_PIECES_SYSTEM::CutPieceTextures(const std::uint32_t* picturePixels) {
    ZEL::ZELGFX* gfx = env::Gfx();
    const CutSize& cs = layout.size;
    const JST::iPOINT tsize{cs.pieceW + 1, cs.pieceH + 1};
    // The mask first: the piece textures must be the last ones touched, their sprites take that size.
    const std::uint32_t mtex = gridLayer->GetTexture();
    auto* mask = reinterpret_cast<GAMETOOLS::Pixel*>(gfx->TextureLock(mtex));
    std::vector<std::uint32_t> textures;
    std::vector<GAMETOOLS::PieceJob> jobs;
    for (int r = 0; r < cs.countY; ++r) {
        for (int c = 0; c < cs.countX; ++c) {
            const std::uint32_t tex = gfx->TextureCreateInAtlas(tsize.x, tsize.y);  // created empty
            auto* target = reinterpret_cast<GAMETOOLS::Pixel*>(gfx->TextureLock(tex));
            textures.push_back(tex);
            if (target && mask) jobs.push_back({layout.SeedPoint(c, r), layout.CellCentre(c, r), target});
        }
    }
    // All locks are held while the pieces are cut and released afterwards, with the mask released
    // last.
    GAMETOOLS::CutPieces(picturePixels, mask, picture->imageSize, tsize, jobs, cutThreads);
    for (std::uint32_t tex : textures) gfx->TextureUnlock(tex);
    if (mask) gfx->TextureUnlock(mtex);
    return textures;
}

void PUZZLE_PIECES_SYSTEM::Narezator() {
    ZEL::Diag("narezator");
    ZEL::ST_RANDOM& rng = env::Random();
    rng.Seed(0.0f);
    ZEL::ZELGFX* gfx = env::Gfx();
    if (!picture || !gridLayer) return;
    const JST::iPOINT size = picture->imageSize;
    // With fewer than 3 columns nothing is cut and the pieces stay as they were; Update still
    // moves to state 4.
    if (layout = ComputeCutLayout(size.x, size.y, Min, distort); layout.size.countX < 3) {
        ZEL::Diag("narezator: too few pieces to cut");
        return;
    }
    auto* src = reinterpret_cast<const GAMETOOLS::Pixel*>(gfx->TextureLock(picture->GetTexture()));
    if (!src) return;

    // The layer is made opaque white, and the cut lines are drawn into it in kCutLine, which the
    // fill treats as barriers.
    if (auto* m = reinterpret_cast<GAMETOOLS::Pixel*>(gfx->TextureLock(gridLayer->GetTexture()))) {
        GAMETOOLS::PillAll(0xFFFFFFFF, m, gfx->lastTexSize);
        gfx->TextureUnlock(gridLayer->GetTexture());
    }
    DrawGrid(kCutLine, 0, gridLayer->GetTexture());
    const CutSize& cs = layout.size;
    countX = cs.countX;
    countY = cs.countY;
    // typeborder and cstr both restart at 0 with the new pieces.
    typeborder = 0;
    ClearPieces();
    cstr = 0;
    const std::vector<std::uint32_t> textures = CutPieceTextures(src);
    gfx->TextureUnlock(picture->GetTexture());
    // The table is laid out before scattering because the destinations are drawn from its clip
    // bounds.
    LayTable();
    const JST::iPOINT middle = TableMiddle();
    // Start points lie on a circle around the table's middle; a middle at (640, 360) gives a
    // radius of 840.
    const int radius = std::max(middle.x, middle.y) + 200;
    for (int r = 0; r < countY; ++r) {
        for (int c = 0; c < countX; ++c) {
            PIECE_OPT o;
            o.texture = textures[c + r * countX];
            o.col = c;
            o.row = r;
            o.edge = r == 0 || c == 0 || c == countX - 1 || r == countY - 1;
            o.rot = rt ? rng.GetRandomI(0, 3, 0) : 0;
            // Each destination stays half a cell away from the clip bounds on every side.
            o.destX = rng.GetRandomI(clipLeft + cs.cellW / 2, clipRight - cs.cellW / 2, 0);
            o.destY = rng.GetRandomI(clipTop + cs.cellH / 2, clipBottom - cs.cellH / 2, 0);
            const float angle = rng.GetRandomF(0.0f, 6.2831855f, 0);
            o.startX = middle.x + static_cast<int>(std::cos(angle) * radius);
            o.startY = middle.y + static_cast<int>(std::sin(angle) * radius);
            o.cellW = cs.cellW;
            o.cellH = cs.cellH;
            auto* piece = new PUZZLE_PIECES;
            auto* outline = new ZELCUTVECTOR;
            GAMETOOLS::IpointToCutVector(layout.Points(c, r), outline, kOutlinePoints);
            piece->SetPoints(outline);
            piece->InitPiece(o, rng.GetRandomF(0.5f, 0.8f, 0));
            order.push_back(piece);
            // order and grid share the same pieces: order keeps the stacking, and grid keeps
            // row-major cell order.
            grid.push_back(piece);
        }
    }
    // The layer ends white with the lines in 0, as filling it white and drawing the same lines in
    // 0 would leave it; the cut left its lines untouched, so recolouring them is enough.
    if (auto* m = reinterpret_cast<GAMETOOLS::Pixel*>(gfx->TextureLock(gridLayer->GetTexture()))) {
        const JST::iPOINT ls = gfx->lastTexSize;
        for (GAMETOOLS::Pixel* p = m; p != m + ls.x * ls.y; ++p) *p = *p == kCutLine ? 0u : 0xFFFFFFFFu;
        gfx->TextureUnlock(gridLayer->GetTexture());
    }
    ResetRegistr();
    CompleteVectorBorder();
    // The 0.8 seconds are shared over countX + countY - 2 steps; a 10 by 8 cut gives 16 steps of
    // 0.05 s each.
    ringStepTime = 0.8f / static_cast<float>(countX + countY - 2);
    winFlashes = 12;
}

// ring lists grid pieces in RingOrder's order, reading each point as (column, row).
void PUZZLE_PIECES_SYSTEM::CompleteVectorBorder() {
    ring.clear();
    for (const JST::iPOINT& p : RingOrder(countX, countY)) ring.push_back(grid[p.x + p.y * countX]);
}

} // namespace GAME
