/*
 * Owns a board's sprites, emitters, pocket, score counter and pieces, and steps it through its
 * phases. Init loads the picture and makes the floating window. Advance moves one phase per call
 * from picture to grid to cut, then runs play: clocks, animations and effects, then input offered
 * in turn to the trays, the view, the pocket and the mouse, stopping at the first that ends the
 * frame. Render draws the phase, and PostRender puts the magnifier and dialogs on top. The order
 * list is the stack, drawn from its last index back so index 0 shows on top; SnapTable gives the
 * join test its view of the board.
 */
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/BoardWindow.h"
#include "game/board/FineCutPicture.h"
#include "game/board/FloatingPictureWindow.h"
#include "game/board/Pocket.h"
#include "game/board/ScoreCounter.h"
#include "game/data/Config.h"
#include "game/data/CutResolution.h"
#include "engine/gui/DialogResult.h"
#include "game/data/LogLines.h"
#include "game/data/OwnPictureStore.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Diag.h"
#include "game/data/PictureSource.h"
#include "game/data/TablePalette.h"
#include "engine/core/PackReader.h"
#include "engine/core/Files.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace jigsaw {

namespace {
// Particle capacity of each of the three emitters.
constexpr int kSparkCapacity = 2000;
}  // namespace

// The board as the join test sees it.
class Board::SnapTable final : public Snapping::Table {
public:
    // Forwards each join-test query or move straight to the board it wraps.
    explicit SnapTable(Board& board) : board(board) {}
    engine::PointF TablePos(const Piece* p) const override { return board.TablePos(p); }
    int SnapTolerance() const override { return board.SnapTolerance(); }
    void MovePieceOrGroup(int i, float dx, float dy) override { board.MovePieceOrGroup(i, dx, dy); }
    void JoinPieces(int i, int j) override { board.JoinPieces(i, j); }

private:
    Board& board;
};

Board::Board() : Board(engine::PackReader().Self()) {}

// snap is given the board's order list and the adapter, so the join test works on the board's own
// stack.
Board::Board(engine::PackReader& effects) : snapTable(std::make_unique<SnapTable>(*this)), snap(order, *snapTable) {
    engine::Renderer* gfx = env::Gfx();
    table = new engine::Sprite(effects, Resources().colorPickerShadow);
    scorePanel = new engine::Sprite(effects, Resources().tableScorePanel);
    scorePanel->SetAnchor(engine::Anchor::TopCentre);
    scorePanel->SetPos(env::Middle().x, 0);
    spark = new engine::Sprite(effects, Resources().cursorTrailParticle);
    spark->SetColorU(0x88FFFFFF);
    spark->SetSize(0.4f, 0.4f);
    spark->SetBlendMode(engine::BlendMode::Additive);
    // A 10x10 texture filled with one translucent colour becomes the band-selection rectangle; it
    // starts at zero size.
    const std::uint32_t sel = gfx->TextureCreate(10, 10);
    if (auto* px = static_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(sel))) {
        jigsaw::raster::Fill(0x661E90FF, px, {10, 10});
        gfx->TextureUnlock(sel);
    }
    selectionSprite = new engine::Sprite(sel);
    selectionSprite->SetTexelCoord(0, 0, 1, 1);
    selectionSprite->SetAnchor(engine::Anchor::TopLeft);
    selectionSprite->SetSizePix(0, 0);
    // The magnifier samples the screen texture, and RenderMagnifier picks the part around the
    // mouse.
    magnifierSprite = new engine::Sprite(gfx->GetScreen());
    magnifierSprite->SetSizePix(200, 150);
    magnifierSprite->SetBlendMode(engine::BlendMode::Opaque);
    pocket = new jigsaw::Pocket;
    score = new ScoreCounter;

    helpSparks = new engine::DiscEmitter(effects, Resources().joinGlitterParticle, kSparkCapacity);
    helpSparks->UsePreset(engine::ParticlePreset::Sparkle);
    glueSparks = new engine::DiscEmitter(effects, Resources().cursorTrailParticle, kSparkCapacity);
    glueSparks->UsePreset(engine::ParticlePreset::Sparkle);
    glueSparks->system.startColor = 0x00FF0000u;
    glueSparks->system.middleColor = 0xFFFF4D00u;
    glueSparks->system.endColor = 0x00FFCC00u;
    bulletSparks = new engine::ParticleEmitter(effects, Resources().cursorTrailParticle, kSparkCapacity);
    bulletSparks->UsePreset(engine::ParticlePreset::Trail);
    bulletSparks->system.startColor = 0xFFFFFFFFu;
    bulletSparks->system.middleColor = 0xBBFFFFFFu;  // an even fade from white
    bulletSparks->system.endColor = 0x77FFFFFFu;
    // All three emitters start with an emission rate of zero.
    for (engine::ParticleEmitter* e : {static_cast<engine::ParticleEmitter*>(helpSparks),
                                       static_cast<engine::ParticleEmitter*>(glueSparks), bulletSparks})
        e->SetEmission(0.0f);

    SetPlayArea(env::ScreenW(), env::ScreenH());
    stats.Reset(countX, countY);
}

// ClearPieces deletes the pieces; each owned object is then deleted by hand, and delete on a null
// pointer does nothing.
Board::~Board() {
    ClearPieces();
    for (engine::Effect* e : effects) delete e;
    delete picture;
    delete gridLayer;
    delete table;
    delete scorePanel;
    delete spark;
    delete selectionSprite;
    delete magnifierSprite;
    delete pocket;
    delete score;
    delete resolutionNotice;
    delete completionDialog;
    delete helpSparks;
    delete glueSparks;
    delete bulletSparks;
}

void Board::UpdateSparks() {
    helpSparks->Update();
    glueSparks->Update();
    bulletSparks->Update();
}

bool Board::CanBeSaved() const {
    // Saving needs at least one join and a finishing glow not yet begun.
    return state == BoardPhase::Playing && !grid.empty() && stats.joins > 0 && winRun == GlowRun::NotStarted;
}

bool Board::CanBeKept() const {
    // Keeping needs two or more fragments left and no glow begun.
    return state == BoardPhase::Playing && !grid.empty() && winRun == GlowRun::NotStarted && stats.fragmentsLeft >= 2;
}

// Pieces are deleted through order alone. grid and ring hold the same pointers, so they are only
// emptied.
void Board::ClearPieces() {
    for (Piece* p : order) delete p;
    order.clear();
    grid.clear();
    ring.clear();
    trays = Trays();
}

void Board::Play(engine::Sound* s) {
    if (s) s->Play();
}

void Board::SetPlayArea(int w, int h) {
    screenW = w;
    screenH = h;
    view.SetScreen(w, h);
    // Until the cut the table is the screen; once laid it keeps its size, and the view shows it
    // on whatever screen the window gives.
    if (laidFor.x == 0) SetTableSize(static_cast<float>(w), static_cast<float>(h));
}

void Board::SetTableColor(std::uint32_t colour) {
    if (table) table->SetColorU(colour);
}

// Returns 0.5 when there is no picture, no renderer or no locked pixels. The size is read from
// lastTexSize after the lock, and a negative side counts as zero.
float Board::PictureBrightness() const {
    engine::Renderer* gfx = env::Gfx();
    if (!picture || !gfx) return 0.5f;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(gfx->TextureLock(picture->GetTexture()));
    if (!pixels) return 0.5f;
    const engine::Point size = gfx->lastTexSize;
    const std::size_t count =
        static_cast<std::size_t>(std::max(0, size.x)) * static_cast<std::size_t>(std::max(0, size.y));
    const float brightness = MeanBrightness(pixels, count);
    gfx->TextureUnlock(picture->GetTexture());
    return brightness;
}

void Board::SetOptions(int min, float d, bool r, int tb) {
    shortSidePieces = min;
    distortion = d;
    turningAllowed = r;
    edgeStyle = tb;
}

void Board::Init(const char* pack, const char* img, int min, int areaHeight, PlayerRecord* prof, bool r, float d,
                 int tb) {
    engine::Diag("PIECE SYSTEM    Init");
    // A null pack or image name becomes an empty string.
    picturePack = pack ? pack : "";
    scoreSaved = false;
    SetOptions(min, d, r, tb);
    profile = prof;
    // A new cut lays its table for the screen as it is now.
    laidFor = {0, 0};
    SetPlayArea(env::ScreenW(), env::ScreenH());
    picturePath = img ? img : "";
    delete picture;
    if (PictureSource::IsOwn(picturePath)) {
        // A player's own picture is the game's copy of it, a plain file in no pack.
        picturePack.clear();
        engine::PackReader plain;
        picture = new engine::Sprite(plain, PictureSource::OwnFile(picturePath).c_str());
    } else {
        engine::PackReader pictures(picturePack, kPicturePackPassword);
        picture = new engine::Sprite(pictures, picturePath.c_str());
    }
    LoadFineCutPicture(*picture, picturePath, min);
    delete gridLayer;
    const engine::Point size = picture->imageSize;
    // A blank layer the picture's size, at least 1x1, for the cut's lines.
    std::uint32_t layer = env::Gfx()->TextureCreate(std::max(1, size.x), std::max(1, size.y));
    gridLayer = new engine::Sprite(layer);
    gridLayer->SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    FitPicture(areaHeight);
    {
        // The floating picture's buttons come from the level pack.
        engine::PackReader table(Resources().tablePack, kTablePackPassword);
        // A fine cut's picture is floated at the size of the screen's pictures, not its own.
        const float previewFit = std::min({1.0f, static_cast<float>(OwnPictureStore::kMaxWidth) / std::max(1, size.x),
                                           static_cast<float>(OwnPictureStore::kMaxHeight) / std::max(1, size.y)});
        // previewFit is at most 1 and shrinks only a picture over kMaxWidth or kMaxHeight: one
        // twice the max width gets 0.5, and the window is made at that scaled size.
        tools.SetFloatingWindow(new FloatingPictureWindow(table, static_cast<int>(size.x * previewFit),
                                                          static_cast<int>(size.y * previewFit)),
                                previewFit);
    }
    tools.FloatingWindow()->SetPos(50, 50);
    tools.FloatingWindow()->SetSize(2);
    stats.Reset(countX, countY);
    engine::Diag("PIECE SYSTEM    Init compleate");
}

// Leaves 5% of the screen height as margin above and below the area, and scales down only, never
// up. A 1000-high screen with area 0 gives m = 50 and h = 900, so a 1200-high picture gets s =
// 0.75.
void Board::FitPicture(int areaHeight) {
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
    // The grid layer takes the picture's scale and position so its lines lie on the picture.
    if (gridLayer) {
        gridLayer->SetSize(s, s);
        gridLayer->pos = picture->pos;
    }
}

void Board::Reset(int areaHeight) {
    engine::Diag("Piece system reset ...");
    // Before play only the picture is refitted. In play the table sprite is stretched over the
    // clip rectangle with its texture repeated, and the screen-anchored parts are placed again.
    if (state == BoardPhase::Idle || state == BoardPhase::Picture || state == BoardPhase::PictureWithGrid) {
        engine::Diag("laying out the picture");
        FitPicture(areaHeight);
    } else if (state == BoardPhase::Playing) {
        engine::Diag("laying out the table");
        if (picture) picture->SetPos(TableMiddle().x, TableMiddle().y);
        if (scorePanel) scorePanel->SetPos(env::Middle().x, 0);
        if (resolutionNotice) resolutionNotice->Relayout();
        if (completionDialog) completionDialog->Relayout();
        if (pocket) pocket->Fit(env::ScreenW(), env::ScreenH());
        if (magnifierSprite) magnifierSprite->SetTexture(env::Gfx()->GetScreen());
        if (table) {
            table->SetSizePix(clipRight - clipLeft, clipBottom - clipTop);
            table->SetPos(TableMiddle().x, TableMiddle().y);
            table->SetAnchor(engine::Anchor::Centre);
            table->RepeatTextureOverQuad();
        }
    }
    engine::Diag("Reset ok");
}

BoardEvent Board::Advance() {
    // Each pre-play phase lasts one call, so the picture and then its grid each get a frame before
    // the cut; Reset(0) then lays out the table.
    switch (state) {
        case BoardPhase::Idle: return BoardEvent::None;
        case BoardPhase::Picture: state = BoardPhase::PictureWithGrid; return BoardEvent::None;
        case BoardPhase::PictureWithGrid: state = BoardPhase::CutDue; return BoardEvent::None;
        case BoardPhase::CutDue:
            Cut();
            state = BoardPhase::Playing;
            Reset(0);
            return BoardEvent::None;
        default: break;
    }
    if (resolutionNotice) {
        // Nothing else happens, and the clocks stand still, until the notice is answered.
        const int answer = resolutionNotice->Update();
        if (answer == engine::kDialogOpen) return BoardEvent::None;
        delete resolutionNotice;
        resolutionNotice = nullptr;
        // Cancel leaves the board; any other answer only removes the notice.
        return answer == engine::kDialogCancel ? BoardEvent::Left : BoardEvent::None;
    }
    const float dt = env::Dt();
    stats.elapsed += dt;
    stats.sinceLastJoin += dt;
    if (score) score->Update();
    AdvanceAnimations();
    UpdateEffects();
    if (input.Selecting()) input.UpdateBandSelection();
    // Once the glow is over, Complete runs while levelWon is false; after that the dialog is
    // waited on.
    if (winRun == GlowRun::Over) {
        if (!levelWon) {
            Complete();
            return BoardEvent::Completed;
        }
        // Without a dialog there is no answer to wait for; its one answer, however given, leaves.
        if (!completionDialog || completionDialog->Update() != engine::kDialogOpen) return BoardEvent::Left;
    } else {
        // The view answers the wheel and the keys wherever the mouse is, over the pocket too.
        if (TraysFirst()) return BoardEvent::None;
        if (UpdateView()) return BoardEvent::None;
        int pr = 0;
        if (pocket) {
            pocket->useSound = sounds.usePocket;
            pocket->closeSound = sounds.closePocket;
            pr = pocket->Update();
        }
        // A pocket result of 1 ends the frame after dropping the hint, the selection and the band.
        if (pr == 1) {
            stats.pocketUsed = true;
            ClearHint();
            ClearSelection();
            input.StopSelecting();
            return BoardEvent::None;
        }
        // Over the button the frame ends, unless a piece or a selection is being carried there:
        // its release must still be seen, and a piece dropped on the closed pocket goes in.
        if (pr == -2 && !input.Held() && !input.Selecting()) return BoardEvent::None;
        if (HandleTrays()) return BoardEvent::None;
        const BoardEvent event = input.HandleMouse();
        if (event != BoardEvent::None) return event;
    }
    // OneFragmentLeft is reported on every frame that reaches here with one fragment left.
    return stats.fragmentsLeft == 1 ? BoardEvent::OneFragmentLeft : BoardEvent::None;
}

// Always returns 0; phases before the picture and after play draw nothing.
int Board::Render() {
    engine::Renderer* gfx = env::Gfx();
    switch (state) {
        case BoardPhase::Picture:
            if (picture) picture->Render();
            break;
        case BoardPhase::PictureWithGrid:
            if (plate && picture) {
                plate->SetSizePix(picture->imageSize.x + 65, picture->imageSize.y + 65);
                plate->scale = picture->scale;
                plate->SetAnchor(engine::Anchor::Centre);
                plate->Render(picture->pos.x, picture->pos.y);
            }
            gfx->SetAnisotropic(true);
            if (picture) picture->Render();
            if (gridLayer) gridLayer->Render();
            break;
        case BoardPhase::Playing:
            // The cut's lines show only before play: their picture-sized layer goes with its first frame.
            delete gridLayer;
            gridLayer = nullptr;
            AlignGroupMembers();
            DrawOnTable();
            {
                // The big table under its still pieces is kept as a picture that a pan only moves.
                const bool keep = bigTable && gfx->KeepsLayers();
                // On a big table with kept layers, the table, guide picture, outline and pieces go
                // into the kept layer, and the pieces are drawn without culling.
                if (keep) gfx->BeginKeptLayer();
                if (table) table->Render();
                if (tools.GuidePicture() && picture) {
                    picture->SetColorU(0xAAFFFFFF);
                    picture->Render();
                }
                DrawBuildOutline();
                RenderPieces(!keep);
                if (keep) gfx->EndKeptLayer(ZoomSettling());
            }
            // Table sparks are drawn here under the panels and again after the pocket and menus,
            // each time between DrawOnTable and DrawOnScreen.
            if (helpSparks) helpSparks->Render();
            DrawOnScreen();
            DrawHintRings();
            if (scorePanel) scorePanel->Render();
            if (score) {
                score->font = fonts.score;
                // A big table's plate also counts the pieces placed, under the score, which rises for it.
                score->Render(env::Middle().x, (scorePanel ? scorePanel->imageSize.y : 0) / 3 + (bigTable ? 1 : 5));
            }
            DrawProgress();
            panels.Render();
            tools.DrawFloatingPicture();
            if (pocket) pocket->Render();
            DrawPocketAndLiftedPieces();
            if (pocket) pocket->RenderButton();
            sortMenu.Render();
            if (input.Selecting() && selectionSprite) {
                selectionSprite->Render();
                // The band's outline is four lines between its start and end corners.
                const engine::Point from = input.BandStart(), to = input.BandEnd();
                const float x1 = float(from.x), y1 = float(from.y), x2 = float(to.x), y2 = float(to.y);
                gfx->DrawLine(x1, y1, x2, y1, 0xFF1E90FF);
                gfx->DrawLine(x2, y1, x2, y2, 0xFF1E90FF);
                gfx->DrawLine(x2, y2, x1, y2, 0xFF1E90FF);
                gfx->DrawLine(x1, y2, x1, y1, 0xFF1E90FF);
            }
            DrawOnTable();
            if (helpSparks) helpSparks->Render();
            DrawOnScreen();
            if (bulletSparks) bulletSparks->Render();
            RenderEffects();
            break;
        default: break;
    }
    return 0;
}

void Board::PostRender() {
    if (state == BoardPhase::Playing && magnifier && magnifierSprite) RenderMagnifier();
    if (winRun == GlowRun::Over && completionDialog) completionDialog->Render();
    if (resolutionNotice) resolutionNotice->Render();
}

// Clamps the mouse onto the screen and samples a 140 by 105 design area around it. That area is
// drawn at 200 by 150, about 1.43 times larger, inside a line frame kept at least a pixel inside
// the screen.
void Board::RenderMagnifier() {
    engine::Input& in = env::Input();
    const int sw = env::ScreenW(), sh = env::ScreenH();
    const int mx = std::clamp(in.GetMouseX(), 0, sw - 1), my = std::clamp(in.GetMouseY(), 0, sh - 1);
    engine::Renderer* gfx = env::Gfx();
    const engine::PointF tl = gfx->DesignToScreenUV(mx - 70.0f, my - 52.5f);
    const engine::PointF br = gfx->DesignToScreenUV(mx + 70.0f, my + 52.5f);
    magnifierSprite->SetTexelCoord(tl.x, tl.y, br.x, br.y);
    magnifierSprite->SetPos(mx, my);
    magnifierSprite->SetAnchor(engine::Anchor::Centre);
    magnifierSprite->Render();
    const float l = float(std::max(mx - 100, 1)), t = float(std::max(my - 75, 1));
    const float r = float(std::min(mx + 100, sw - 1)), b = float(std::min(my + 75, sh - 1));
    gfx->DrawLine(l, t, r, t, 0xFF1A4780);
    gfx->DrawLine(r, t, r, b, 0xFF1A4780);
    gfx->DrawLine(r, b, l, b, 0xFF1A4780);
    gfx->DrawLine(l, b, l, t, 0xFF1A4780);
}

// Walks order from the back so index 0 is drawn last. Pocketed, lifted and tray pieces are skipped
// here, and a loose piece out of view is culled. A grouped piece hands its run to DrawGroupRun,
// whose returned index resumes the walk.
void Board::RenderPieces(bool cull) {
    env::Gfx()->SetAnisotropic(true);
    PrepareCulling(cull);
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        Piece* p = order[i];
        if (p->inPocket != 0 || p->lift != 0.0f || p->inTray) continue;
        if (p->groupNumber == 0) {
            if (!InView(p)) continue;
            p->RenderShadow();
            p->Render();
        } else {
            const int next = DrawGroupRun(i);
            i = next;  // the loop's decrement steps on from the first piece outside the group
        }
    }
}

// The same back-to-front walk for pocketed and lifted pieces. A pocketed piece is shifted by the
// pocket scroll divided by the view scale; a lifted one is drawn in table coordinates.
void Board::DrawPocketAndLiftedPieces() {
    // The pocket's pieces and the lifted ones, above the pocket; each in its own coordinates.
    const engine::PointF off = pocket ? pocket->ScrollOffset() : engine::PointF();
    const float s = view.Scale();
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        Piece* p = order[i];
        if (p->inTray) continue;
        if (p->inPocket != 0) {
            DrawInPocket();
            const float x = p->GetPosX() + off.x / s, y = p->GetPosY() + off.y / s;
            p->RenderShadow(x, y);
            p->Render(x, y);
        } else if (p->lift != 0.0f) {
            DrawOnTable();
            if (p->groupNumber == 0) {
                p->RenderShadow();
                p->Render();
            } else {
                i = DrawGroupRun(i);
            }
        }
    }
    // Ends in screen coordinates, whichever space the last piece needed.
    DrawOnScreen();
}

}  // namespace jigsaw
