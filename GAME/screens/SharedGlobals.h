#pragma once
// The objects every screen shares: fonts, sprites, sounds, the veil behind dialogs and the screen
// controller. Plain globals, null until the loading thread has made them (GameLoading.cpp is the
// one place that creates them); after the hand-over only the main thread touches them.
#include <cstdint>
#include <span>

namespace ZEL {
class JFONT;
class ST_A;
} // namespace ZEL
class JSPRITE;
class JMOUSEB;
namespace GAME {
class PUZZLE;
class LOADING_SCREEN;
} // namespace GAME

// Fonts.
extern ZEL::JFONT* loadingFont;
extern ZEL::JFONT* comix;
extern ZEL::JFONT* big;
extern ZEL::JFONT* expenseFont;

// The loading screen while loading runs, then null.
extern GAME::LOADING_SCREEN* loading;

// Sprites.
extern JSPRITE* shadowSplain;      // shadow under a selected picture
extern JSPRITE* whiteSplain;       // white backing behind pictures
extern JSPRITE* sprRotPzl;         // mark: pieces of this picture turn
extern JSPRITE* sprNotRotPzl;      // mark: pieces of this picture do not turn
extern JSPRITE* sprInfoBack;       // background of a picture's info box
extern JSPRITE* blackTranslucent;  // the veil behind every dialog, sized to the screen
extern JMOUSEB* Mouse;             // the game's cursor

// Music: track 1 in the menus, track 2 while a puzzle is on the table.
extern ZEL::ST_A* eBack1;
extern ZEL::ST_A* eBack2;
// Effects.
extern ZEL::ST_A* eButtonDisabled;
extern ZEL::ST_A* eButtonOver;
extern ZEL::ST_A* eButtonPlay;
extern ZEL::ST_A* eButton;
extern ZEL::ST_A* eClosePocket;
extern ZEL::ST_A* eElArrive;
extern ZEL::ST_A* eConHi;
extern ZEL::ST_A* eConMi;
extern ZEL::ST_A* eConLo;
extern ZEL::ST_A* eElPickUp;
extern ZEL::ST_A* eElPut;
extern ZEL::ST_A* eElRotation;
extern ZEL::ST_A* eElRotationWrong;
extern ZEL::ST_A* eGroupsArrive;
extern ZEL::ST_A* eGuiClick;
extern ZEL::ST_A* eLevelWin;
extern ZEL::ST_A* ePuzzleOver;
extern ZEL::ST_A* ePuzzleSelection;
extern ZEL::ST_A* eToolHint;
extern ZEL::ST_A* eToolSort;
extern ZEL::ST_A* eUsePocket;
extern ZEL::ST_A* eWindowClose;
extern ZEL::ST_A* eWindowOpen;
extern ZEL::ST_A* eToolOn;
extern ZEL::ST_A* eToolOff;

// The screen controller.
extern GAME::PUZZLE* puzzle;

namespace GAME {

// Every sound call goes through these: a sound that failed to load is a null global, and a
// missing or broken music pack must leave the game silent, never crash it.
void PlaySound(ZEL::ST_A* s);
void SetSoundVolume(ZEL::ST_A* s, float v);
// Only a sound that was started has a channel of its own; the mixer reads channel -1 as "all".
void PauseSound(ZEL::ST_A* s);
void ResumeSound(ZEL::ST_A* s);
// A music track: looping, one copy at a time, silent until the player's volume is applied.
void SetupTrack(ZEL::ST_A* s);
void SetMultiStream(ZEL::ST_A* s, bool multi);

// The 25 effect globals (not the two tracks), in the order loading makes them.
std::span<ZEL::ST_A** const> EffectSounds();

// A sprite on a new w x h texture filled with one colour. Call under the loading lock: the
// sprite takes its size from the texture the renderer made last.
JSPRITE* SolidSprite(int w, int h, std::uint32_t argb);

// Deletes every shared object made by loading and sets its global back to null (the end of the
// process, and tests that start the game more than once).
void ReleaseShared();

} // namespace GAME
