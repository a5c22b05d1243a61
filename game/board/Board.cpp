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
#include "engine/core/PackSelection.h"
#include "engine/core/Files.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace jigsaw {

namespace {
constexpr int kSparkCapacity = 2000;

// The cut draws its lines into the white grid layer in this colour: the fill's barriers.
constexpr std::uint32_t kCutLine = 0x00FFFFFF;
}  // namespace

// The board as the join test sees it.
class Board::SnapTable final : public Snapping::Table {
public:
    explicit SnapTable(Board& board) : board(board) {}
    engine::PointF TablePos(const Piece* p) const override { return board.TablePos(p); }
    int SnapTolerance() const override { return board.SnapTolerance(); }
    void MovePieceOrGroup(int i, float dx, float dy) override { board.MovePieceOrGroup(i, dx, dy); }
    void JoinPieces(int i, int j) override { board.JoinPieces(i, j); }

private:
    Board& board;
};

Board::Board() : snapTable(std::make_unique<SnapTable>(*this)), snap(order, *snapTable) {
    engine::Renderer* gfx = env::Gfx();
    // The pictures come from whichever pack the caller made current.
    table = new engine::Sprite(Resources().colorPickerShadow);
    scorePanel = new engine::Sprite(Resources().tableScorePanel);
    scorePanel->SetAnchor(engine::Anchor::TopCentre);
    scorePanel->SetPos(env::Middle().x, 0);
    spark = new engine::Sprite(Resources().cursorTrailParticle);
    spark->SetColorU(0x88FFFFFF);
    spark->SetSize(0.4f, 0.4f);
    spark->SetBlendMode(engine::BlendMode::Additive);
    const std::uint32_t sel = gfx->TextureCreate(10, 10);
    if (auto* px = static_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(sel))) {
        jigsaw::raster::Fill(0x661E90FF, px, {10, 10});
        gfx->TextureUnlock(sel);
    }
    selectionSprite = new engine::Sprite(sel);
    selectionSprite->SetTexelCoord(0, 0, 1, 1);
    selectionSprite->SetAnchor(engine::Anchor::TopLeft);
    selectionSprite->SetSizePix(0, 0);
    magnifierSprite = new engine::Sprite(gfx->GetScreen());
    magnifierSprite->SetSizePix(200, 150);
    magnifierSprite->SetBlendMode(engine::BlendMode::Opaque);
    pocket = new jigsaw::Pocket;
    score = new ScoreCounter;

    helpSparks = new engine::DiscEmitter(Resources().joinGlitterParticle, 0, kSparkCapacity);
    helpSparks->UsePreset(engine::ParticlePreset::Sparkle);
    glueSparks = new engine::DiscEmitter(Resources().cursorTrailParticle, 0, kSparkCapacity);
    glueSparks->UsePreset(engine::ParticlePreset::Sparkle);
    glueSparks->system.startColor = 0x00FF0000u;
    glueSparks->system.middleColor = 0xFFFF4D00u;
    glueSparks->system.endColor = 0x00FFCC00u;
    bulletSparks = new engine::ParticleEmitter(Resources().cursorTrailParticle, 0, kSparkCapacity);
    bulletSparks->UsePreset(engine::ParticlePreset::Trail);
    bulletSparks->system.startColor = 0xFFFFFFFFu;
    bulletSparks->system.middleColor = 0xBBFFFFFFu;  // an even fade from white
    bulletSparks->system.endColor = 0x77FFFFFFu;
    for (engine::ParticleEmitter* e : {static_cast<engine::ParticleEmitter*>(helpSparks),
                                       static_cast<engine::ParticleEmitter*>(glueSparks), bulletSparks})
        e->SetEmission(0.0f);

    SetPlayArea(env::ScreenW(), env::ScreenH());
    stats.Reset(countX, countY);
}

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
    return state == BoardPhase::Playing && !grid.empty() && stats.joins > 0 && winRun == GlowRun::NotStarted;
}

bool Board::CanBeKept() const {
    return state == BoardPhase::Playing && !grid.empty() && winRun == GlowRun::NotStarted && stats.fragmentsLeft >= 2;
}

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

void Board::Init(const char* img, int min, int areaHeight, PlayerRecord* prof, bool r, float d, int tb) {
    engine::Diag("PIECE SYSTEM    Init");
    const char* pack = engine::PackSelection::CurrentPack();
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
        const engine::PackSelection plain(nullptr, nullptr);
        picture = new engine::Sprite(PictureSource::OwnFile(picturePath).c_str());
    } else {
        picture = new engine::Sprite(picturePath.c_str());
    }
    LoadFineCutPicture(*picture, picturePath, min);
    delete gridLayer;
    const engine::Point size = picture->imageSize;
    std::uint32_t layer = env::Gfx()->TextureCreate(std::max(1, size.x), std::max(1, size.y));
    gridLayer = new engine::Sprite(layer);
    gridLayer->SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    FitPicture(areaHeight);
    {
        // The floating picture's buttons come from the level pack.
        const engine::PackSelection pack(Resources().tablePack, kTablePackPassword);
        // A fine cut's picture is floated at the size of the screen's pictures, not its own.
        const float previewFit = std::min({1.0f, static_cast<float>(OwnPictureStore::kMaxWidth) / std::max(1, size.x),
                                           static_cast<float>(OwnPictureStore::kMaxHeight) / std::max(1, size.y)});
        tools.SetFloatingWindow(
            new FloatingPictureWindow(static_cast<int>(size.x * previewFit), static_cast<int>(size.y * previewFit)),
            previewFit);
    }
    tools.FloatingWindow()->SetPos(50, 50);
    tools.FloatingWindow()->SetSize(2);
    stats.Reset(countX, countY);
    engine::Diag("PIECE SYSTEM    Init compleate");
}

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
    if (gridLayer) {
        gridLayer->SetSize(s, s);
        gridLayer->pos = picture->pos;
    }
}

void Board::Reset(int areaHeight) {
    engine::Diag("Piece system reset ...");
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
        return answer == engine::kDialogCancel ? BoardEvent::Left : BoardEvent::None;
    }
    const float dt = env::Dt();
    stats.elapsed += dt;
    stats.sinceLastJoin += dt;
    if (score) score->Update();
    AdvanceAnimations();
    UpdateEffects();
    if (input.Selecting()) input.UpdateBandSelection();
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
    return stats.fragmentsLeft == 1 ? BoardEvent::OneFragmentLeft : BoardEvent::None;
}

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
            AlignGroupMembers();
            DrawOnTable();
            {
                // The big table under its still pieces is kept as a picture that a pan only moves.
                const bool keep = bigTable && gfx->KeepsLayers();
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
    DrawOnScreen();
}

// ---- the cut ----

void Board::DrawCutPreview(std::uint32_t colour, int thick, std::uint32_t texture) {
    if (!picture) return;
    const engine::Point size = picture->imageSize;
    // The cut just laid for these options is the one to draw; laying it again would look at
    // the fills again. The options' preview of a fine cut is drawn over the book's picture while
    // the sliders move; the cut itself is laid on the large picture, so a sketch does there.
    const bool sketch = thick == 1 && shortSidePieces >= kFineCutFrom;
    if (layout.W != size.x || layout.H != size.y || layout.shortSidePieces != shortSidePieces ||
        layout.distortion != distortion || (layout.sketch && !sketch))
        layout = ComputeCutLayout(size.x, size.y, shortSidePieces, distortion, sketch);
    cellPoints = layout.cellPoints;
    engine::Renderer* gfx = env::Gfx();
    const std::uint32_t target = texture ? texture : (gridLayer ? gridLayer->GetTexture() : 0);
    auto* px = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(target));
    if (!px) return;
    const engine::Point tsize = gfx->lastTexSize;
    if (texture == 0) jigsaw::raster::Fill(0x00FFFFFF, px, tsize);
    DrawCutLines(layout, px, tsize, colour);
    if (thick == 1) jigsaw::raster::AddSeamAroundLines(colour, px, tsize);
    gfx->TextureUnlock(target);
}

std::vector<std::uint32_t> Board::CutPieceTextures(const std::uint32_t* picturePixels, bool* tiles) {
    engine::Renderer* gfx = env::Gfx();
    const CutSize& cs = layout.size;
    const engine::Point tsize{cs.pieceW + 1, cs.pieceH + 1};
    // The mask first: the piece textures must be the last ones touched, their sprites take that size.
    const std::uint32_t mtex = gridLayer->GetTexture();
    auto* mask = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(mtex));
    // Created empty, all at once.
    std::vector<std::uint32_t> textures = gfx->TexturesCreateInAtlas(tsize.x, tsize.y, cs.countX * cs.countY);
    textures.resize(static_cast<size_t>(cs.countX) * cs.countY, 0u);
    std::vector<jigsaw::raster::PieceJob> jobs;
    for (int r = 0; r < cs.countY; ++r) {
        for (int c = 0; c < cs.countX; ++c) {
            auto* target = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(textures[c + r * cs.countX]));
            if (target && mask) jobs.push_back({layout.SeedPoint(c, r), layout.CellCentre(c, r), target});
        }
    }
    jigsaw::raster::FillCheck check;
    const bool whole = jobs.size() == textures.size();
    jigsaw::raster::CutPieces(picturePixels, mask, picture->imageSize, tsize, jobs, cutThreads,
                              tiles && whole ? &check : nullptr, layout.LeastFill());
    if (tiles && !whole) {
        // Without every image the cut cannot tell; the layout is checked on its own.
        const CutLayout checked = ComputeCutLayout(layout.W, layout.H, shortSidePieces, distortion);
        *tiles = checked.size.pieceW == cs.pieceW && checked.size.pieceH == cs.pieceH &&
                 checked.cellPoints == layout.cellPoints && checked.nodes == layout.nodes;
    } else if (tiles) {
        *tiles = check.Whole();
    }
    for (std::uint32_t tex : textures) gfx->TextureUnlock(tex);
    if (mask) gfx->TextureUnlock(mtex);
    return textures;
}

void Board::Cut() {
    engine::Random& rng = env::Random();
    rng.Seed(0.0f);
    engine::Renderer* gfx = env::Gfx();
    if (!picture || !gridLayer) return;
    const engine::Point size = picture->imageSize;
    bool proven = false;
    if (layout = FirstCutLayout(size.x, size.y, shortSidePieces, distortion, &proven); layout.size.countX < 3) {
        engine::Diag("the cut is refused: too few pieces on a side");
        return;
    }
    engine::Diag(log_lines::kCut + std::to_string(layout.size.countX * layout.size.countY) + " pieces");
    auto* src = reinterpret_cast<const jigsaw::raster::Pixel*>(gfx->TextureLock(picture->GetTexture()));
    if (!src) return;

    auto drawLines = [&] {
        if (auto* m = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(gridLayer->GetTexture()))) {
            jigsaw::raster::Fill(0xFFFFFFFF, m, gfx->lastTexSize);
            gfx->TextureUnlock(gridLayer->GetTexture());
        }
        DrawCutPreview(kCutLine, 0, gridLayer->GetTexture());
    };
    drawLines();
    ClearPieces();
    // A layout its geometry does not show to tile is checked by its own cut; only where it leaves
    // part of the picture in no piece is the cut laid gentler and made again.
    bool tiles = true;
    std::vector<std::uint32_t> textures = CutPieceTextures(src, proven ? nullptr : &tiles);
    if (!tiles) {
        for (std::uint32_t tex : textures) gfx->TextureFree(tex);
        layout = GentlerCutLayout(size.x, size.y, shortSidePieces, distortion);
        drawLines();
        textures = CutPieceTextures(src);
    }
    pieceColours = CellColours(src, size, layout.size.countX, layout.size.countY);
    gfx->TextureUnlock(picture->GetTexture());
    // Nothing reads a piece's image back: once drawn it lives on the device only.
    for (std::uint32_t tex : textures) gfx->TextureKeepOnDeviceOnly(tex);
    const CutSize& cs = layout.size;
    countX = cs.countX;
    countY = cs.countY;
    edgeStyle = 0;
    lastGroupNumber = 0;
    LayTable();
    const engine::Point middle = TableMiddle();
    const int radius = std::max(middle.x, middle.y) + 200;
    const std::vector<TableRect> keepClear = bigTable ? ScatterKeepClear(cs.cellW, cs.cellH) : std::vector<TableRect>();
    for (int r = 0; r < countY; ++r) {
        for (int c = 0; c < countX; ++c) {
            PieceSetup o;
            o.texture = textures[c + r * countX];
            o.col = c;
            o.row = r;
            o.edge = r == 0 || c == 0 || c == countX - 1 || r == countY - 1;
            o.quarterTurns = turningAllowed ? rng.Int(0, 3, 0) : 0;
            if (bigTable) {
                const engine::Point at = ScatterSpot(rng, keepClear, cs.cellW, cs.cellH);
                o.destX = at.x;
                o.destY = at.y;
            } else {
                o.destX = rng.Int(clipLeft + cs.cellW / 2, clipRight - cs.cellW / 2, 0);
                o.destY = rng.Int(clipTop + cs.cellH / 2, clipBottom - cs.cellH / 2, 0);
            }
            const float angle = rng.Float(0.0f, 6.2831855f, 0);
            o.startX = middle.x + static_cast<int>(std::cos(angle) * radius);
            o.startY = middle.y + static_cast<int>(std::sin(angle) * radius);
            o.cellW = cs.cellW;
            o.cellH = cs.cellH;
            auto* piece = new Piece;
            auto* outline = new PieceOutline;
            jigsaw::raster::AppendOutline(layout.Points(c, r), outline, kOutlinePoints);
            piece->SetOutline(outline);
            piece->Setup(o, rng.Float(0.5f, 0.8f, 0));
            order.push_back(piece);
            grid.push_back(piece);
        }
    }
    // The layer ends white with the lines in 0, as filling it white and drawing the same lines in
    // 0 would leave it; the cut left its lines untouched, so recolouring them is enough.
    if (auto* m = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(gridLayer->GetTexture()))) {
        const engine::Point ls = gfx->lastTexSize;
        for (jigsaw::raster::Pixel* p = m; p != m + ls.x * ls.y; ++p) *p = *p == kCutLine ? 0u : 0xFFFFFFFFu;
        gfx->TextureUnlock(gridLayer->GetTexture());
    }
    stats.Reset(countX, countY);
    BuildEdgeRing();
    ringStepTime = 0.8f / static_cast<float>(countX + countY - 2);
    winFlashes = 12;
}

void Board::BuildEdgeRing() {
    ring.clear();
    for (const engine::Point& p : RingOrder(countX, countY)) ring.push_back(grid[p.x + p.y * countX]);
}

}  // namespace jigsaw
