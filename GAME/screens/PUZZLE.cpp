/*
 * Builds the main menu of the puzzle game and owns all of it: the player profile and its selection
 * screen, the bottom bar buttons, the picture groups from pzls.xml, the own-pictures shelf, the
 * book, the backgrounds and the cursor particles. The profile is made first, because the sound
 * volumes, the shelf colour and the first-start selection come from its settings. Pictures made
 * inside one PackSelection scope come from that pack. page counts groups from 1, and CurrentGroup
 * maps it to the list. The destructor deletes the screens that use the profile before the profile
 * itself.
 */
#include "GAME/screens/PUZZLE.h"

#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/PROFILE.h"
#include "GAME/data/PictureList.h"
#include "GAME/data/PictureSource.h"
#include "GAME/data/PreviewCache.h"
#include "GAME/screens/GameCallbacks.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME_CHOISE_GROUP.h"
#include "GAME/screens/menu/OWN_SHELF.h"
#include "GAME/screens/menu/PUZZLE_BOOK.h"
#include "GAME/screens/menu/PUZZLE_IMG_HCANGE_SCREEN.h"
#include "GAME/screens/menu/PUZZLE_SAVEPANEL.h"
#include "GAME/screens/play/FAQ_SCREEN.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/play/PUZZLE_QUESTS.h"
#include "GAME/screens/players/PROFILE_SCREEN.h"
#include "GAME/screens/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/screens/settings/SETTINGS_SLOT.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JBUTTON.h"
#include "ST/gui/PARTIC.h"

namespace GAME {

// Set by LoadFramesList to the number of categories it read.
int PUZZLE_PACK_COUNT = 0;

namespace {

ZEL::ST_GAME* G() { return ZEL::GetGame(); }

// Every bar button gets the same tooltip font and colours; a null tip becomes empty text.
BUTTONACT* BarButton(const char* picture, void (*onClick)(), const char* tip) {
    auto* b = new BUTTONACT(picture, onClick);
    b->tipText = tip ? tip : "";
    b->tipFont = comix;
    b->tipTextColor = static_cast<std::uint32_t>(C_FONT_MAIN_COLOR);
    b->tipFill = static_cast<std::uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
    b->tipLine = static_cast<std::uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
    return b;
}

} // namespace

// Sets the tooltip texts again from the current text pointers; buttons not yet made are skipped.
void PUZZLE::RefreshTexts() {
    const std::pair<BUTTONACT*, const char*> tips[] = {
        {optionsButton, chTEXT_DWNPANELKA_OPTIONS}, {scoreButton, chTEXT_DWNPANELKA_SCORS},
        {playButton, chTEXT_DWNPANELKA_PLAY},       {cutButton, chTEXT_DWNPANELKA_CHANGE},
        {exitButton, chTEXT_DWNPANELKA_EXIT},       {trophyButton, chTEXT_DWNPANELKA_TROFEI},
        {topButton, chTEXT_DWNPANELKA_TOP}};
    for (auto [button, tip] : tips)
        if (button) button->tipText = tip ? tip : "";
}

PUZZLE::PUZZLE() {
    ZEL::Diag("PUZZLE()");
    // On a first start (profile->FirstStart()) the player selection is to be open when the menu
    // first shows; it opens here once that screen exists.
    profile = new PROFILE();
    // PROFILE_SCREEN keeps a reference to *profile, so profile must outlive it; the destructor
    // deletes them in that order.
    profileScreen = new PROFILE_SCREEN(*profile, big);
    if (profile->FirstStart()) profileScreen->AddProfile();  // the selection is open over the first menu
    SetVolume(profile->GetSettings()->soundVolume);
    SetVolumeMelody(profile->GetSettings()->musicVolume);
    page = 1;
    hasSaves = false;
    width = G()->GetScreenWidth();
    height = G()->GetScreenHeight();
    {
        ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
        changePlayer = new JSPRITE(chCHANGE_PLAYER);
        upPanel = new JBUTTON(chMAIN_MENU_UP_PANELKA);
        menuPanel = new JSPRITE(chMAIN_MENU_DWN_PANELKA);
        menuPanel->CompressTexture();
        // Options, scores, trophies and the leaderboard are polled; the others call their action.
        optionsButton = BarButton(chMAIN_MENU_DWN_PANELKA_OPTIONS, nullptr, chTEXT_DWNPANELKA_OPTIONS);
        scoreButton = BarButton(chMAIN_MENU_DWN_PANELKA_SCORE, nullptr, chTEXT_DWNPANELKA_SCORS);
        playButton = BarButton(chMAIN_MENU_DWN_PANELKA_PLAY, StartPuz, chTEXT_DWNPANELKA_PLAY);
        cutButton = BarButton(chMAIN_MENU_DWN_PANELKA_CUT, SetPuzzleOptions, chTEXT_DWNPANELKA_CHANGE);
        exitButton = BarButton(chMAIN_MENU_DWN_PANELKA_EXIT, Quit, chTEXT_DWNPANELKA_EXIT);
        trophyButton = BarButton(chBUTTONTROP, nullptr, chTEXT_DWNPANELKA_TROFEI);
        topButton = BarButton(chMAIN_MENU_DWN_PANELKA_TOP, nullptr, chTEXT_DWNPANELKA_TOP);
    }
    LoadFramesList();
    // Copies of own pictures that were played live in the game's own folder.
    PictureSource::SetOwnFolder(std::string(G()->GetGameProfileDirg()) + "pictures");
    ownShelf = new OWN_SHELF(OwnPictures::PicturesFolder(), PreviewCache::DefaultFolder(),
                             static_cast<std::uint32_t>(profile->GetSettings()->color));
    // Sized to the screen width and height read above.
    ownShelf->Reset(width, height);
    book = new PUZZLE_BOOK;
    {
        ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
        background = new JSPRITE(chMAIN_MENU_LENOLIUM);
        background->SetSizePix(width, height);
        background->CalculateHotSpot(0);
        background->StreckenTexelz();
        background->SetPos(width / 2, height / 2);
        border = new JSPRITE(chMAIN_MENU_BORDER);
        border->SetHotSpot(0, 0);
        border->SetSize(0.5f, 2.1f);
        border->SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
    }
    ActivateButton(1);
    board = nullptr;
    screenState = MENU;
    LoadSaves();
    ZEL::Diag(std::string("Saves = ") + (hasSaves ? "1" : "0"));
    {
        ZEL::PackSelection pack(C_NAME_PACK_EFFECTS, C_PAS_EFFECTS);
        // The trail starts at once below with Feuer; the click burst's particles live for one
        // second.
        cursorTrail = new ZEL::PARTIC(chPARTIC_SNOW_CURSOR, 0, 40);
        cursorTrail->SetType(0);
        clickBurst = new ZEL::PARTIC(chPARTIC_BLOW_CURSOR, 0, 0);
        clickBurst->SetType(2);
        clickBurst->prototype.lifetime = 1.0f;
    }
    {
        ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
        leftCorner = new JSPRITE(chMAIN_MENU_LEFT_CORNER);
        leftCorner->CalculateHotSpot(3);
        rightCorner = new JSPRITE(chMAIN_MENU_RIGHT_CORNER);
        rightCorner->CalculateHotSpot(4);
    }
    dataDir = "DATA/puzzles/";
    resolution = 480000;
    settings = new PUZZLE_FAKE;
    cursorTrail->Feuer();
    ZEL::Diag("===============Puzzle init ok!===========");
}

PUZZLE::~PUZZLE() {
    ownImport.reset();  // a copy being made is waited for
    delete ownShelf;
    delete board;
    delete playPanel;
    delete quitQuest;
    delete saveQuest;
    delete keptQuest;
    keptQuest = nullptr;
    delete keptBoard;
    keptBoard = nullptr;
    delete savePanel;
    delete settings;
    delete faq;
    delete gameOptions;
    delete optionsScreen;
    delete liders;
    delete scores;
    delete trophies;
    for (FRAME_CHOISE_GROUP* g : groups) delete g;
    delete book;
    for (JSPRITE* s : {menuPanel, background, border, changePlayer, leftCorner, rightCorner}) delete s;
    delete upPanel;
    for (BUTTONACT* b : {optionsButton, scoreButton, playButton, cutButton, exitButton, trophyButton, topButton}) delete b;
    delete cursorTrail;
    delete clickBurst;
    delete profileScreen;  // it talks to the store to the last
    profileScreen = nullptr;
    delete profile;
    profile = nullptr;
}

// Each category of pzls.xml becomes one group centred on the screen, in file order, so page n
// shows the nth category.
void PUZZLE::LoadFramesList() {
    ZEL::Diag("PUZZLE::LoadFramesList()");
    PUZZLE_PACK_COUNT = 0;
    for (const PictureCategory& category : ReadPictureList("pzls.xml")) {
        auto* g = new FRAME_CHOISE_GROUP(category);
        g->SetPos(G()->middle.x, G()->middle.y);
        groups.push_back(g);
        ++PUZZLE_PACK_COUNT;
    }
    ZEL::Diag("PUZZLE::LoadFramesList() OK.  PUZZLE_PACK_COUNT = " + std::to_string(PUZZLE_PACK_COUNT));
}

FRAME_CHOISE_GROUP* PUZZLE::CurrentGroup() const {
    // Page 1 is groups[0]; zero, negative pages and pages past the end give null, for example page
    // 3 with 2 groups.
    if (page < 1 || page > static_cast<int>(groups.size())) return nullptr;
    return groups[static_cast<size_t>(page - 1)];
}

void PUZZLE::SetVolume(float v) {
    // One volume for every effect sound listed by EffectSounds; music has its own setter.
    for (ZEL::ST_A** s : EffectSounds()) SetSoundVolume(*s, v);
}

void PUZZLE::SetVolumeMelody(float v) {
    // Both background tracks always get the same volume.
    SetSoundVolume(eBack1, v);
    SetSoundVolume(eBack2, v);
}

} // namespace GAME
