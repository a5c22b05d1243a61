/*
 * Keeps the current player's name, folder, record and choices in step with the game's per-user
 * folder. The constructor reads LC.pzl, falls back to the default name, makes any missing folder
 * and then reads set.bin through LoadSettings; SelectPlayer and DeletePlayer change the name and,
 * on success, go through WriteCurrentPlayerFile and LoadSettings again. Every player path is built
 * by PlayerDir, which is empty for a refused name, so each caller tests for empty before touching
 * the disk. The settingsUnreadable flag, set by LoadSettings, stops SaveSettings from writing over
 * a set.bin that could not be read.
 */
#include "game/data/PlayerStore.h"

#include "game/data/Config.h"
#include "game/data/LogLines.h"
#include "engine/core/Diag.h"
#include "engine/core/MachineSettings.h"
#include "engine/core/SafeName.h"
#include "engine/core/Files.h"

#include <filesystem>
#include <sys/stat.h>

namespace jigsaw {

namespace {

constexpr const char* kLastCharacterFile = "LC.pzl";
// When the table's name is no valid player name; English players get an English one.
const char* BuiltInDefaultName() { return CurrentLanguage() == jigsaw::Language::English ? "Player" : "Игрок"; }

// lstat does not follow links, so a symbolic link to a folder is no folder here: such a link is
// never listed, entered or deleted as a player.
bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Also lstat: a dangling symbolic link counts as existing, so its name cannot become a player.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool MakeDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An error with the folder there anyway is not a failure; the result is judged only by what
    // exists afterwards.
    if (ec && !IsDirectory(path)) {
        engine::Diag("cannot create " + path + ": " + ec.message());
        return false;
    }
    return IsDirectory(path);
}

}  // namespace

bool IsValidPlayerName(std::string_view name) {
    return name.size() <= kMaxPlayerNameBytes && engine::IsPlainName(name);
}

std::string PlayerStore::DefaultName() {
    // The text may be null, so it is tested before the name check reads it.
    if (Texts().defaultPlayerName && IsValidPlayerName(Texts().defaultPlayerName)) return Texts().defaultPlayerName;
    return BuiltInDefaultName();
}

PlayerStore::PlayerStore()
    : gameProfileDir(engine::GameProfileFolder()),
      playerName(DefaultName()),
      settings(std::make_unique<PlayerRecord>(DefaultRecord())) {
    engine::Diag("Profile start");
    // LC.pzl is read first; only when it fails does the folder scan decide between first start and
    // falling back to the default player.
    const bool haveLast = ReadCurrentPlayerFile();
    if (!haveLast && GetNames().empty()) {
        // Neither a last player nor any player folder: the game runs here for the first time.
        // (The engine has made the game folder already, for game.xml.)
        engine::Diag(std::string(log_lines::kFirstStart) + " " + playerName);
        firstStart = true;
        CreateDefault();
        return;
    }
    if (!haveLast) {
        // The default player takes over; a record it already has is read, never replaced.
        engine::Diag("Character invalid");
        // ReadCurrentPlayerFile leaves the name unchanged on failure, but it is set again here so
        // the default player is the one written to LC.pzl.
        playerName = DefaultName();
        WriteCurrentPlayerFile();
    } else if (!IsDirectory(GetPlayerDir())) {
        engine::Diag("Character folder not exist");
        CreatePlayerFolder();
    }
    // Its result is not needed here: an unreadable set.bin is remembered in settingsUnreadable.
    LoadSettings();
    engine::Diag("player store read, pieces in all: " + std::to_string(settings->totalPieces));
}

std::string PlayerStore::GetProfileDir() const { return engine::ProfileFolder(); }

std::string PlayerStore::PlayerDir(std::string_view name) const {
    if (!IsValidPlayerName(name)) return {};
    return gameProfileDir + std::string(name) + "/";
}

PlayerRecord PlayerStore::DefaultRecord() const {
    PlayerRecord p = NewPlayerRecord(0, false);
    const engine::ScreenSettings screen = engine::CurrentScreenSettings();
    // With a 1920 x 1080 desktop, 2073600 pixels are stored as 0 (the desktop's own); a 1024 x 768
    // window on it stores 786432.
    p.screen = screen.pixelCount == screen.desktopW * screen.desktopH ? 0 : screen.pixelCount;
    p.fullScreen = screen.fullScreen;
    return p;
}

void PlayerStore::TakeScreenFromGame() {
    const PlayerRecord d = DefaultRecord();
    settings->screen = d.screen;
    settings->fullScreen = d.fullScreen;
}

bool PlayerStore::CreatePlayerFolder() {
    const std::string dir = GetPlayerDir();
    if (dir.empty() || !MakeDirs(gameProfileDir)) return false;
    std::error_code ec;
    // Only the last level is made here, and its error is ignored: IsDirectory decides.
    std::filesystem::create_directory(dir, ec);
    if (!IsDirectory(dir)) {
        engine::Diag("cannot create the player folder " + dir);
        return false;
    }
    return true;
}

bool PlayerStore::CreateDefault() {
    // When a folder cannot be made, LC.pzl is not written.
    const bool folders = MakeDirs(GetProfileDir()) && MakeDirs(gameProfileDir);
    return folders && WriteCurrentPlayerFile();
}

bool PlayerStore::WriteCurrentPlayerFile() {
    if (!IsValidPlayerName(playerName) || !MakeDirs(gameProfileDir)) return false;
    const bool written = engine::WriteFileAtomic(gameProfileDir + kLastCharacterFile, playerName);
    // The folder is made even when LC.pzl could not be written; both must succeed for true.
    const bool folder = IsDirectory(GetPlayerDir()) || CreatePlayerFolder();
    return written && folder;
}

bool PlayerStore::CanBePlayer(const std::string& name) const {
    // A valid name that is taken by a file of the game (game.xml, LC.pzl) names no player.
    const std::string dir = PlayerDir(name);
    // For example "game.xml" passes the name check, but as an existing regular file it cannot be a
    // player.
    return !dir.empty() && (!Exists(gameProfileDir + name) || IsDirectory(gameProfileDir + name));
}

bool PlayerStore::ReadCurrentPlayerFile() {
    // Never more than a name: anything larger, or no regular file at all, names no player.
    std::string why;
    const std::optional<std::string> text =
        engine::ReadWholeFile(gameProfileDir + kLastCharacterFile, kMaxPlayerNameBytes, &why);
    if (!text) {
        // A missing LC.pzl is normal on a first start and is not logged.
        if (why != engine::kMissing) engine::Diag(std::string("LC.pzl is not used: ") + why);
        return false;
    }
    if (!CanBePlayer(*text)) {
        engine::Diag("LC.pzl names no valid player; it is not used");
        return false;
    }
    playerName = *text;
    engine::Diag("Readed last character is " + playerName);
    return true;
}

bool PlayerStore::LoadSettings() {
    const std::string path = SettingsPath();
    // Cleared on every load, so a readable set.bin of a newly selected player lifts the guard.
    settingsUnreadable = false;
    bool ok = true;
    if (!Exists(path)) {
        engine::Diag("File not exist " + path);
        LoadDefaultSettings();
    } else if (std::optional<PlayerRecord> rec = ReadPlayerRecord(path.c_str(), DefaultRecord())) {
        *settings = *rec;
    } else {
        engine::Diag(path + " cannot be read; the defaults are used and the file is kept as it is");
        *settings = DefaultRecord();
        settingsUnreadable = true;
        ok = false;
    }
    // game.xml is the master copy of the resolution.
    TakeScreenFromGame();
    LoadChoices();
    return ok;
}

void PlayerStore::LoadChoices() {
    if (std::optional<PlayerChoices> read = LoadPlayerChoices(GetPlayerDir() + kPlayerChoicesFile)) {
        choices = *read;
        return;
    }
    choices = PlayerChoices{};
    // A player from before the choices were kept who changed the table colour chose it.
    choices.tableColorChosen = settings->color != NewPlayerRecord(0, false).color;
}

bool PlayerStore::SaveChoices() {
    if (playerName.empty() || !Exists(GetPlayerDir())) return false;
    return SavePlayerChoices(GetPlayerDir() + kPlayerChoicesFile, choices);
}

bool PlayerStore::LoadDefaultSettings() {
    *settings = DefaultRecord();
    const std::string path = SettingsPath();
    engine::Diag("Loading default settings " + path);
    // Writes only when there is no file, so an existing set.bin is never replaced here.
    const bool ok = !Exists(path) && SavePlayerRecord(path.c_str(), *settings);
    const engine::ScreenSettings screen = engine::CurrentScreenSettings();
    engine::WriteScreenSettings(screen.resX, screen.resY, settings->fullScreen);
    return ok;
}

bool PlayerStore::SaveSettings() {
    const std::string path = SettingsPath();
    if (settingsUnreadable) {
        engine::Diag("Not saving " + path + ": the file there could not be read and is kept");
        return false;
    }
    engine::Diag("Saving " + path);
    const bool ok = IsDirectory(GetPlayerDir()) && SavePlayerRecord(path.c_str(), *settings);
    if (!ok) {
        engine::Diag("cannot save " + path);
        // Stays set for the run; TakeWriteFailureNotice reports it a single time.
        writeFailed = true;
    }

    const engine::ScreenSettings screen = engine::CurrentScreenSettings();
    int w = screen.resX, h = screen.resY;
    // The three pixel counts are 1024 x 768, 1440 x 900 and 1920 x 1080; 0 means the desktop size.
    // Any other count keeps the game's current size and its full-screen flag. game.xml is written
    // even when set.bin was not.
    switch (settings->screen) {
        case 786432:
            w = 1024;
            h = 768;
            break;
        case 1296000:
            w = 1440;
            h = 900;
            break;
        case 2073600:
            w = 1920;
            h = 1080;
            break;
        case 0:
            w = screen.desktopW;
            h = screen.desktopH;
            break;
        default: settings->fullScreen = screen.fullScreen; break;
    }
    engine::WriteScreenSettings(w, h, settings->fullScreen);
    if (ok) engine::Diag("Saved " + path);
    return ok;
}

std::vector<std::string> PlayerStore::GetNames() const {
    std::vector<std::string> names;
    const std::vector<std::string> folders =
        engine::ListFolder(gameProfileDir, "*", engine::FolderEntries::FoldersOnly);
    // Last name first: the player list has always shown them in this order.
    for (auto n = folders.rbegin(); n != folders.rend(); ++n) {
        if (IsValidPlayerName(*n)) names.push_back(*n);
    }
    return names;
}

std::optional<std::uint32_t> PlayerStore::TotalPointsOf(const std::string& name) const {
    const std::string dir = PlayerDir(name);
    if (dir.empty()) return std::nullopt;
    const std::string path = dir + "set.bin";
    // Another player's total comes from its file, read over a new record; the current player's
    // comes from memory, which may hold more than its set.bin.
    if (name != playerName && Exists(path)) {
        if (std::optional<PlayerRecord> rec = ReadPlayerRecord(path.c_str(), NewPlayerRecord(0, false)))
            return rec->totalScore;
        return std::nullopt;
    }
    if (name == playerName) return settings->totalScore;
    return std::nullopt;
}

bool PlayerStore::TakeWriteFailureNotice() {
    // True only on the first call after a failure.
    if (!writeFailed || writeFailureTold) return false;
    writeFailureTold = true;
    return true;
}

bool PlayerStore::CreateNewPlayer() {
    if (!CreatePlayerFolder()) return false;
    if (SavePlayerRecord(SettingsPath().c_str(), DefaultRecord())) return true;
    engine::Diag("cannot write the new player's " + SettingsPath());
    // The folder is removed again so no player without a set.bin is left behind.
    engine::RemoveFolderTree(GetPlayerDir().c_str());
    return false;
}

bool PlayerStore::SelectPlayer(const std::string& name) {
    // Reset first so CreationRefused reflects only this call.
    creationRefused = false;
    if (!CanBePlayer(name)) {
        engine::Diag("refused player name of " + std::to_string(name.size()) + " bytes");
        return false;
    }
    engine::Diag("manager send new name " + name);
    const std::string previous = playerName;
    playerName = name;
    // A player that cannot be written would be gone after a restart: it is not made at all.
    if (!IsDirectory(GetPlayerDir()) && !CreateNewPlayer()) {
        engine::Diag("the new player cannot be created; " + previous + " stays");
        // The previous name is restored before anything else is written, so LC.pzl and the record
        // still belong to it.
        playerName = previous;
        creationRefused = true;
        return false;
    }
    const bool remembered = WriteCurrentPlayerFile();
    // The settings are loaded even when LC.pzl could not be written.
    const bool loaded = LoadSettings();
    return remembered && loaded;
}

bool PlayerStore::DeletePlayer(const std::string& name, const std::string& thenSelect) {
    const std::string dir = PlayerDir(name);
    // With an empty game folder the path would be the bare name, relative to the working
    // directory.
    if (dir.empty() || gameProfileDir.empty()) {
        engine::Diag("refused to delete a player of " + std::to_string(name.size()) + " bytes");
        return false;
    }
    const std::string path = gameProfileDir + name;
    if (Exists(path)) {
        // A symbolic link or a file is refused before anything is removed.
        if (!IsDirectory(path)) {
            engine::Diag("refused to delete " + path + ": not a folder");
            return false;
        }
        engine::Diag("DELETING " + path);
        if (!engine::RemoveFolderTree(path.c_str())) engine::Diag("could not delete all of " + path);
    }
    // Measured before SelectPlayer, which makes a new folder when thenSelect is this same name.
    const bool gone = !Exists(path);
    // Its result is ignored; the return value tells only of the deletion.
    SelectPlayer(CanBePlayer(thenSelect) ? thenSelect : DefaultName());
    return gone;
}

}  // namespace jigsaw
