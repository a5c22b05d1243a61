/*
 * Builds the menu side of the controller and holds the helpers it shares. The constructor runs in
 * a fixed order: the player store, then its panel built on that store, then volumes from the
 * player's settings. Next come the bar, table and corner sprites from the menu pack, then one
 * gallery per picture category, the own-pictures shelf and the book, the saves, and the particle
 * emitters from the effects pack. The destructor frees what was made, the panel before the store
 * it refers to. OnFirstFrame applies the preferences later, on the main thread.
 */
#include "game/screens/ScreenController.h"

#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/data/PictureSource.h"
#include "game/data/PreviewCache.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/OwnPicturesShelf.h"
#include "game/screens/menu/Book.h"
#include "game/screens/menu/CutOptionsStrip.h"
#include "game/screens/menu/SavesPanel.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "game/screens/settings/InGameSettingsWindow.h"
#include "game/screens/settings/SettingsSlot.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/ParticleEmitter.h"

namespace jigsaw {

// Restarted from zero by each LoadPictureList call, so it counts the categories of the last list
// read.
int categoryCount = 0;

namespace {

engine::Application* G() { return engine::CurrentApplication(); }

// Builds one bar button with its tooltip coloured from the tuning values; a null tip text becomes
// an empty tip.
engine::ActionButton* BarButton(engine::PackReader& pack, const char* picture, void (*onClick)(), const char* tip,
                                engine::BitmapFont* tipFont) {
    auto* b = new engine::ActionButton(pack, picture, onClick);
    b->tipText = tip ? tip : "";
    b->tipFont = tipFont;
    b->tipTextColor = static_cast<std::uint32_t>(Tuning().mainTextColor);
    b->tipFill = static_cast<std::uint32_t>(Tuning().toolTipFillColor);
    b->tipLine = static_cast<std::uint32_t>(Tuning().toolTipBorderColor);
    return b;
}

}  // namespace

// Re-reads each bar tip from the current texts. A button that is still null is skipped and a
// missing text gives an empty tip, so this can run at any point in the controller's life.
void ScreenController::RefreshTexts() {
    const std::pair<engine::ActionButton*, const char*> tips[] = {
        {optionsButton, Texts().menuBarSettings}, {scoreButton, Texts().menuBarScores},
        {playButton, Texts().menuBarPlay},        {cutButton, Texts().menuBarCutOptions},
        {exitButton, Texts().menuBarQuit},        {trophyButton, Texts().menuBarTrophies},
        {topButton, Texts().menuBarLeaderboard}};
    for (auto [button, tip] : tips)
        if (button) button->tipText = tip ? tip : "";
}

ScreenController::ScreenController(const SharedAssets& assets) : messages(assets), assets(assets) {
    engine::Diag("screen controller made");
    // On a first start (profile->FirstStart()) the player selection is to be open when the menu
    // first shows; it opens here once that screen exists.
    profile = new PlayerStore();
    // The panel is constructed on *profile, so the store has to exist first, and the selection is
    // opened through the panel.
    profileScreen = new PlayerPanel(*profile, assets);
    if (profile->FirstStart()) OpenPlayerSelection();  // the selection is open over the first menu
    SetVolume(profile->GetSettings()->soundVolume);
    SetMusicVolume(profile->GetSettings()->musicVolume);
    page = 1;
    hasSaves = false;
    width = G()->GetScreenWidth();
    height = G()->GetScreenHeight();
    {
        engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
        changePlayer = new engine::Sprite(pack, Resources().changePlayerPanel);
        upPanel = new engine::PlainButton(pack, Resources().menuTopPanel);
        menuPanel = new engine::Sprite(pack, Resources().menuBar);
        menuPanel->InsetTexCoords();
        // Options, scores, trophies and the leaderboard are polled; the others call their action.
        optionsButton =
            BarButton(pack, Resources().settingsButton, nullptr, Texts().menuBarSettings, assets.fonts.text.get());
        scoreButton =
            BarButton(pack, Resources().scoresButton, nullptr, Texts().menuBarScores, assets.fonts.text.get());
        playButton =
            BarButton(pack, Resources().playButton, OnPlayButton, Texts().menuBarPlay, assets.fonts.text.get());
        cutButton = BarButton(pack, Resources().cutOptionsButton, OnCutOptionsButton, Texts().menuBarCutOptions,
                              assets.fonts.text.get());
        exitButton = BarButton(pack, Resources().quitButton, Quit, Texts().menuBarQuit, assets.fonts.text.get());
        trophyButton =
            BarButton(pack, Resources().trophiesButton, nullptr, Texts().menuBarTrophies, assets.fonts.text.get());
        topButton = BarButton(pack, Resources().leaderboardButton, nullptr, Texts().menuBarLeaderboard,
                              assets.fonts.text.get());
    }
    // This fills groups before SelectTab(1) below, and page 1 is groups[0] for CurrentGroup.
    LoadPictureList();
    // Copies of own pictures that were played live in the game's own folder.
    PictureSource::SetOwnFolder(std::string(G()->GameDataFolder()) + "pictures");
    ownShelf = new OwnPicturesShelf(assets, OwnPictures::PicturesFolder(), PreviewCache::DefaultFolder(),
                                    static_cast<std::uint32_t>(profile->GetSettings()->color));
    // Laid out at once for the screen size read above.
    ownShelf->Reset(width, height);
    book = new Book(assets);
    {
        engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
        background = new engine::Sprite(pack, Resources().tableBackground);
        background->SetSizePix(width, height);
        background->SetAnchor(engine::Anchor::Centre);
        background->RepeatTextureOverQuad();
        background->SetPos(width / 2, height / 2);
        border = new engine::Sprite(pack, Resources().menuBorder);
        border->SetHotSpot(0, 0);
        border->SetSize(0.5f, 2.1f);
        border->SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
    }
    SelectTab(1);
    board = nullptr;
    screenState = Screen::Menu;
    // LoadSaves sets hasSaves, which the log line reports; it was cleared above in case no save is
    // found.
    LoadSaves();
    engine::Diag(std::string("Saves = ") + (hasSaves ? "1" : "0"));
    {
        engine::PackReader pack(Resources().effectsPack, kEffectsPackPassword);
        cursorTrail = new engine::ParticleEmitter(pack, Resources().cursorTrailParticle, 40);
        cursorTrail->UsePreset(engine::ParticlePreset::Trail);
        clickBurst = new engine::ParticleEmitter(pack, Resources().clickBurstParticle, 0);
        clickBurst->UsePreset(engine::ParticlePreset::Sparkle);
        clickBurst->prototype.lifetime = 1.0f;
    }
    {
        engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
        leftCorner = new engine::Sprite(pack, Resources().menuLeftCorner);
        leftCorner->SetAnchor(engine::Anchor::BottomLeft);
        rightCorner = new engine::Sprite(pack, Resources().menuRightCorner);
        rightCorner->SetAnchor(engine::Anchor::BottomRight);
    }
    dataDir = "DATA/puzzles/";
    resolution = 480000;
    cursorTrail->Burst();
    engine::Diag("===============Puzzle init ok!===========");
}

ScreenController::~ScreenController() {
    ownImport.reset();  // a copy being made is waited for
    delete ownShelf;
    // The board, the tool panel and the kept board may be null here; deleting null does nothing,
    // so each is freed without a check.
    delete board;
    delete playPanel;
    windows.CloseAll();
    delete keptBoard;
    keptBoard = nullptr;
    delete savePanel;
    delete cutOptions;
    // group is not deleted on its own, because it points into groups, which are freed here.
    for (Gallery* g : groups) delete g;
    delete book;
    for (engine::Sprite* s : {menuPanel, background, border, changePlayer, leftCorner, rightCorner}) delete s;
    delete upPanel;
    for (engine::ActionButton* b :
         {optionsButton, scoreButton, playButton, cutButton, exitButton, trophyButton, topButton})
        delete b;
    delete cursorTrail;
    delete clickBurst;
    delete profileScreen;  // it talks to the store to the last
    profileScreen = nullptr;
    // Freed only after the panel, which was constructed holding a reference to *profile.
    delete profile;
    profile = nullptr;
}

void ScreenController::OnFirstFrame() {
    firstFrameDone = true;
    engine::Diag("the first frame: the player's preferences");
    // Twice: the second time the window has the size the first asked for, and the layout follows it.
    ApplyPlayerPreferences();
    ApplyPlayerPreferences();
    PlaySound(assets.sounds.buttonPress.get());  // the menu opens with the button's click
    // The bar tips are re-read after the preferences are applied, so they match the texts now in
    // use.
    RefreshTexts();
}

void ScreenController::LoadPictureList() {
    engine::Diag("loading the picture list");
    categoryCount = 0;
    // Each category of pzls.xml becomes one gallery centred on the screen and is appended to
    // groups in file order, which is the order CurrentGroup's page numbers follow.
    for (const PictureCategory& category : ReadPictureList("pzls.xml")) {
        auto* g = new Gallery(assets, category);
        g->SetPos(G()->middle.x, G()->middle.y);
        groups.push_back(g);
        ++categoryCount;
    }
    engine::Diag("picture list loaded, categories: " + std::to_string(categoryCount));
}

Gallery* ScreenController::CurrentGroup() const {
    // page is one-based. With three galleries, pages 1 to 3 give groups[0] to groups[2], and page
    // 0 or 4 gives null.
    if (page < 1 || page > static_cast<int>(groups.size())) return nullptr;
    return groups[static_cast<size_t>(page - 1)];
}

void ScreenController::SetVolume(float v) {
    // Sounds::All() lists pointers to members of the sound set, so every effect sound gets the
    // same volume. The music tracks are set separately in SetMusicVolume.
    for (const Sounds::Slot s : Sounds::All()) SetSoundVolume((assets.sounds.*s).get(), v);
}

void ScreenController::SetMusicVolume(float v) {
    // The menu and table tracks share one music volume.
    SetSoundVolume(assets.music.menuTrack.get(), v);
    SetSoundVolume(assets.music.tableTrack.get(), v);
}

}  // namespace jigsaw
