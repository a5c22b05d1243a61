/*
 * Keeps the current player of the puzzle game: the player's name, folder under the game's profile
 * folder, and settings record. The constructor first reads the last player's name from LC.pzl. On
 * a first run it makes the folders and the default player; otherwise it repairs the chosen
 * player's folder and loads the record. SelectPlayer and DeletePlayer switch players through the
 * same steps: the name is checked, the folder is made, the name is remembered, then the record is
 * loaded. Two flags guard the record file: settingsUnreadable stops a save from overwriting a file
 * that could not be read, and writeFailed is reported once through TakeWriteFailureNotice.
 */
#include "GAME/data/PROFILE.h"

#include "GAME/data/Config.h"
#include "ST/core/Diag.h"
#include "ST/core/MachineSettings.h"
#include "ST/core/SafeName.h"
#include "ST/core/iFile.h"

#include <filesystem>
#include <sys/stat.h>

namespace GAME {

namespace {

// Holds the bare name of the last player and nothing else, inside the game's profile folder;
// SetLastCharacter writes it and GetLastCharacter reads it back.
constexpr const char* kLastCharacterFile = "LC.pzl";
// When the table's name is no valid player name; English players get an English one.
const char* BuiltInDefaultName() { return CurrentLanguage() == GAME::Language::English ? "Player" : "Игрок"; }

// lstat does not follow a symbolic link, so a link to a folder does not count as a folder here.
bool IsDirectory(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True for anything at the path, a plain file or a dangling link included, since lstat looks at
// the link itself.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes the path with all its parents. An error is ignored when the folder exists anyway; success
// is judged only by the folder being there at the end.
bool MakeDirs(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec && !IsDirectory(path)) {
        ZEL::Diag("cannot create " + path + ": " + ec.message());
        return false;
    }
    return IsDirectory(path);
}

} // namespace

// Bounded in bytes and by ZEL::IsPlainName; PlayerDir uses a valid name directly as one folder
// name under gameProfileDir.
bool IsValidPlayerName(std::string_view name)
{
    return name.size() <= kMaxPlayerNameBytes && ZEL::IsPlainName(name);
}

// The table's name is taken only when it passes the same check as a chosen name.
std::string PROFILE::DefaultName()
{
    if (chTEXT_DEFAULT_NAME && IsValidPlayerName(chTEXT_DEFAULT_NAME))
        return chTEXT_DEFAULT_NAME;
    return BuiltInDefaultName();
}

// Order matters: GetLastCharacter may replace playerName, and only after that do GetPlayerDir and
// LoadSettings point at the right player's folder.
PROFILE::PROFILE()
    : gameProfileDir(ZEL::GameProfileFolder()), playerName(DefaultName()),
      settings(std::make_unique<PUZZLE_PLAYER_PROFILE>(DefaultRecord()))
{
    ZEL::Diag("Profile start");
    const bool haveLast = GetLastCharacter();
    if (!haveLast && GetNames().empty()) {
        // Neither a last player nor any player folder: the game runs here for the first time.
        // (The engine has made the game folder already, for game.xml.)
        ZEL::Diag("FirstTimeStart " + playerName);
        firstStart = true;
        CreateDefault();
        return;
    }
    if (!haveLast) {
        // The default player takes over; a record it already has is read, never replaced.
        ZEL::Diag("Character invalid");
        playerName = DefaultName();
        // Rewrites LC.pzl with the default name so the next start finds it, and makes its folder
        // if missing.
        SetLastCharacter();
    } else if (!IsDirectory(GetPlayerDir())) {
        ZEL::Diag("Character folder not exist");
        // The folder is made empty, so LoadSettings below finds no record and writes the defaults
        // there.
        CreateProfileDir();
    }
    LoadSettings();
    ZEL::Diag("PROFILE::PROFILE end " + std::to_string(settings->totalPieces));
}

std::string PROFILE::GetProfileDir() const { return ZEL::ProfileFolder(); }

// Empty for an invalid name, and callers treat empty as a refusal; a valid name gives
// gameProfileDir + name + "/".
std::string PROFILE::PlayerDir(std::string_view name) const
{
    if (!IsValidPlayerName(name))
        return {};
    return gameProfileDir + std::string(name) + "/";
}

PUZZLE_PLAYER_PROFILE PROFILE::DefaultRecord() const
{
    PUZZLE_PLAYER_PROFILE p = NewPlayerRecord(0, false);
    const ZEL::ScreenSettings screen = ZEL::CurrentScreenSettings();
    // A screen as large as the desktop is stored as 0, any other as its pixel count: on a
    // 1920x1080 desktop, running at 1920x1080 stores 0, running at 1440x900 stores 1296000.
    p.screen = screen.pixelCount == screen.desktopW * screen.desktopH ? 0 : screen.pixelCount;
    p.fullScreen = screen.fullScreen;
    return p;
}

// Overwrites only the screen fields with what the running game uses; scores and the rest of the
// record stay.
void PROFILE::TakeScreenFromGame()
{
    const PUZZLE_PLAYER_PROFILE d = DefaultRecord();
    settings->screen = d.screen;
    settings->fullScreen = d.fullScreen;
}

// Needs a valid name and the game's profile folder; only the player's own level is made here, and
// a folder that already existed also counts as success.
bool PROFILE::CreateProfileDir()
{
    const std::string dir = GetPlayerDir();
    if (dir.empty() || !MakeDirs(gameProfileDir))
        return false;
    std::error_code ec;
    std::filesystem::create_directory(dir, ec);
    if (!IsDirectory(dir)) {
        ZEL::Diag("cannot create the player folder " + dir);
        return false;
    }
    ZEL::ifile.Log(dir.c_str(), true);
    return true;
}

bool PROFILE::CreateDefault()
{
    // Parents before children: the profile folder, then the game's profile folder, then LC.pzl and
    // the player's folder.
    const bool folders = MakeDirs(GetProfileDir()) && MakeDirs(gameProfileDir);
    return folders && SetLastCharacter();
}

bool PROFILE::SetLastCharacter()
{
    if (!IsValidPlayerName(playerName) || !MakeDirs(gameProfileDir))
        return false;
    // The player's folder is made even when the write failed; true only when both succeed.
    const bool written = ZEL::iFile::WriteFileAtomic(gameProfileDir + kLastCharacterFile, playerName);
    const bool folder = IsDirectory(GetPlayerDir()) || CreateProfileDir();
    return written && folder;
}

bool PROFILE::CanBePlayer(const std::string& name) const
{
    // A valid name that is taken by a file of the game (game.xml, LC.pzl) names no player.
    const std::string dir = PlayerDir(name);
    // A valid name already used by a plain file is refused; a name with nothing there yet is
    // accepted, since its folder can still be made.
    return !dir.empty() && (!Exists(gameProfileDir + name) || IsDirectory(gameProfileDir + name));
}

bool PROFILE::GetLastCharacter()
{
    // Never more than a name: anything larger, or no regular file at all, names no player.
    std::string why;
    const std::optional<std::string> text =
        ZEL::iFile::ReadWholeFile(gameProfileDir + kLastCharacterFile, kMaxPlayerNameBytes, &why);
    if (!text) {
        // A missing file is the normal first-run case and is not logged; any other reason is.
        if (why != ZEL::iFile::kMissing)
            ZEL::Diag(std::string("LC.pzl is not used: ") + why);
        return false;
    }
    if (!CanBePlayer(*text)) {
        ZEL::Diag("LC.pzl names no valid player; it is not used");
        return false;
    }
    playerName = *text;
    ZEL::Diag("Readed last character is " + playerName);
    return true;
}

bool PROFILE::LoadSettings()
{
    const std::string path = SettingsPath();
    // Reset first, so one player's unreadable file does not block saving another player's record.
    settingsUnreadable = false;
    bool ok = true;
    // Three outcomes: no file writes a default record; a readable file is used; an unreadable one
    // leaves the file untouched, uses defaults in memory and returns false.
    if (!Exists(path)) {
        ZEL::Diag("File not exist " + path);
        LoadDefaultSettings();
    } else if (std::optional<PUZZLE_PLAYER_PROFILE> rec = ReadPlayerRecord(path.c_str(), DefaultRecord())) {
        *settings = *rec;
    } else {
        ZEL::Diag(path + " cannot be read; the defaults are used and the file is kept as it is");
        *settings = DefaultRecord();
        settingsUnreadable = true;
        ok = false;
    }
    // game.xml is the master copy of the resolution.
    TakeScreenFromGame();
    return ok;
}

bool PROFILE::LoadDefaultSettings()
{
    *settings = DefaultRecord();
    const std::string path = SettingsPath();
    ZEL::Diag("Loading default settings " + path);
    // Never overwrites a file: with one present, the defaults stay in memory only and false is
    // returned.
    const bool ok = !Exists(path) && SavePlayerRecord(path.c_str(), *settings);
    const ZEL::ScreenSettings screen = ZEL::CurrentScreenSettings();
    ZEL::WriteScreenSettings(screen.resX, screen.resY, settings->fullScreen);
    return ok;
}

bool PROFILE::SaveSettings()
{
    const std::string path = SettingsPath();
    // This refusal leaves writeFailed alone, so it is not reported as a failed write.
    if (settingsUnreadable) {
        ZEL::Diag("Not saving " + path + ": the file there could not be read and is kept");
        return false;
    }
    ZEL::Diag("Saving " + path);
    const bool ok = IsDirectory(GetPlayerDir()) && SavePlayerRecord(path.c_str(), *settings);
    if (!ok) {
        ZEL::Diag("cannot save " + path);
        writeFailed = true;
    }

    const ZEL::ScreenSettings screen = ZEL::CurrentScreenSettings();
    int w = screen.resX, h = screen.resY;
    // Runs even when the record was not saved. Known pixel counts map to their size, for example
    // 2073600 writes 1920x1080. A value of 0 means the whole desktop and forces full screen. Any
    // other value keeps the current resolution and full-screen state.
    switch (settings->screen) {
    case 786432: w = 1024; h = 768; break;
    case 1296000: w = 1440; h = 900; break;
    case 2073600: w = 1920; h = 1080; break;
    case 0:
        w = screen.desktopW;
        h = screen.desktopH;
        settings->fullScreen = true;
        break;
    default: settings->fullScreen = screen.fullScreen; break;
    }
    ZEL::WriteScreenSettings(w, h, settings->fullScreen);
    if (ok)
        ZEL::Diag("Saved " + path);
    return ok;
}

std::vector<std::string> PROFILE::GetNames() const
{
    std::vector<std::string> names;
    // One level deep; only entries whose names pass IsValidPlayerName are returned.
    ZEL::DirList* head = ZEL::ifile.FindDir(gameProfileDir.c_str(), "*", 1);
    for (const ZEL::DirList* n = head; n; n = n->next) {
        if (IsValidPlayerName(n->name))
            names.push_back(n->name);
    }
    delete head;
    return names;
}

// For another player the score is read from that player's set.bin on disk; for the current one it
// comes from the record in memory. Empty for an invalid name or a missing or unreadable file.
std::optional<std::uint32_t> PROFILE::GetScore4Player(const std::string& name) const
{
    const std::string dir = PlayerDir(name);
    if (dir.empty())
        return std::nullopt;
    const std::string path = dir + "set.bin";
    if (name != playerName && Exists(path)) {
        if (std::optional<PUZZLE_PLAYER_PROFILE> rec = ReadPlayerRecord(path.c_str(), NewPlayerRecord(0, false)))
            return rec->totalScore;
        return std::nullopt;
    }
    if (name == playerName)
        return settings->totalScore;
    return std::nullopt;
}

bool PROFILE::TakeWriteFailureNotice()
{
    // True at most once per PROFILE, and only after a save has failed.
    if (!writeFailed || writeFailureTold)
        return false;
    writeFailureTold = true;
    return true;
}

bool PROFILE::CreateNewPlayer()
{
    // Folder first, then a default record; if the record cannot be written the folder is deleted
    // again, so no half-made player stays.
    if (!CreateProfileDir())
        return false;
    if (SavePlayerRecord(SettingsPath().c_str(), DefaultRecord()))
        return true;
    ZEL::Diag("cannot write the new player's " + SettingsPath());
    ZEL::ifile.DirDel(GetPlayerDir().c_str());
    return false;
}

bool PROFILE::SelectPlayer(const std::string& name)
{
    // Cleared on every call, so it only describes the latest attempt.
    creationRefused = false;
    if (!CanBePlayer(name)) {
        ZEL::Diag("refused player name of " + std::to_string(name.size()) + " bytes");
        return false;
    }
    ZEL::Diag("manager send new name " + name);
    const std::string previous = playerName;
    // Switched before the folder is checked, because GetPlayerDir and SettingsPath are derived
    // from playerName.
    playerName = name;
    // A player that cannot be written would be gone after a restart: it is not made at all.
    if (!IsDirectory(GetPlayerDir()) && !CreateNewPlayer()) {
        ZEL::Diag("the new player cannot be created; " + previous + " stays");
        playerName = previous;
        creationRefused = true;
        return false;
    }
    const bool remembered = SetLastCharacter();
    // Both steps always run; true only when the name was remembered and the record was read.
    const bool loaded = LoadSettings();
    return remembered && loaded;
}

bool PROFILE::DeletePlayer(const std::string& name, const std::string& thenSelect)
{
    // Refuses an invalid name and anything at the path that is not a folder.
    const std::string dir = PlayerDir(name);
    if (dir.empty() || gameProfileDir.empty()) {
        ZEL::Diag("refused to delete a player of " + std::to_string(name.size()) + " bytes");
        return false;
    }
    const std::string path = gameProfileDir + name;
    if (Exists(path)) {
        if (!IsDirectory(path)) {
            ZEL::Diag("refused to delete " + path + ": not a folder");
            return false;
        }
        ZEL::Diag("DELETING " + path);
        if (!ZEL::ifile.DirDel(path.c_str()))
            ZEL::Diag("could not delete all of " + path);
    }
    const bool gone = !Exists(path);
    // Always selects someone: thenSelect when it can be a player, else the default name, whose
    // folder is made again if it was just deleted. The result reports only whether the folder is
    // gone.
    SelectPlayer(CanBePlayer(thenSelect) ? thenSelect : DefaultName());
    return gone;
}

} // namespace GAME
