/*
 * Runs PlayerStore against a real per-user folder set up by HeadlessGame. In the game folder,
 * LC.pzl names the last player and each player has a folder holding set.bin and choices.txt.
 * Building a PlayerStore reads LC.pzl and falls back to the default player "Игрок" when the file
 * is missing, empty or names no valid player; a named player whose folder is missing is made. Tree
 * snapshots of the folders before and after each action check that bad names, links and refused
 * players make and remove nothing. Other cases cover game.xml holding the resolution that is
 * saved, a failed write noticed once, and choices kept per player.
 */
#include "game/data/PlayerStore.h"
#include "engine/core/Files.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace jigsaw;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

namespace fs = std::filesystem;

class PlayerStoreFolder : public ::testing::Test {
protected:
    // GameDataFolder ends with a separator: file and player names are appended to it directly.
    std::string GameDir() { return game->GameDataFolder(); }
    std::string Lc() { return GameDir() + "LC.pzl"; }
    // The mkdir result is ignored, so an existing folder is fine. With no record the folder is
    // left empty, without set.bin.
    void MakePlayer(const std::string& name, std::optional<PlayerRecord> record) {
        mkdir((GameDir() + name).c_str(), 0755);
        if (record) {
            ASSERT_TRUE(SavePlayerRecord((GameDir() + name + "/set.bin").c_str(), *record));
        }
    }
    // Every path below the per-user folder (links not followed).
    std::set<std::string> Tree(bool foldersOnly = false) {
        std::set<std::string> out;
        for (auto it = fs::recursive_directory_iterator(game.home.path()); it != fs::recursive_directory_iterator();
             ++it) {
            // With foldersOnly, plain files such as a rewritten LC.pzl and symbolic links drop
            // out, so a comparison sees only folders made or removed.
            if (!foldersOnly || (it->is_directory() && !it->is_symlink())) out.insert(it->path().string());
        }
        return out;
    }
    // quiet is built before game and destroyed after it, since members are constructed in
    // declaration order.
    testsupport::DiagCapture quiet;
    testsupport::HeadlessGame game;
};

TEST_F(PlayerStoreFolder, AFreshFolderIsAFirstStartWithTheDefaultPlayer) {
    ASSERT_TRUE(fs::exists(GameDir() + "game.xml")) << "the engine makes the game folder first";
    PlayerStore p;
    // No LC.pzl yet, so this is a first start. LC.pzl and the default player's folder are written,
    // but set.bin is not.
    EXPECT_TRUE(p.FirstStart());
    EXPECT_EQ(ReadFile(Lc()), "Игрок");
    EXPECT_TRUE(fs::is_directory(GameDir() + "Игрок"));
    EXPECT_FALSE(fs::exists(GameDir() + "Игрок/set.bin")) << "written only when first saved or selected";
    EXPECT_EQ(p.GetPlayerDir(), GameDir() + "Игрок/");

    PlayerStore again;
    // LC.pzl now exists, so the second store is no first start. It fills the record with
    // new-player defaults and writes set.bin.
    EXPECT_FALSE(again.FirstStart());
    EXPECT_EQ(again.GetPlayerName(), "Игрок");
    const PlayerRecord& s = *again.GetSettings();
    EXPECT_FLOAT_EQ(s.musicVolume, 0.3f);
    EXPECT_TRUE(s.cursor);
    EXPECT_EQ(s.color, -1);
    EXPECT_TRUE(fs::exists(GameDir() + "Игрок/set.bin"));
}

TEST_F(PlayerStoreFolder, AMissingOrBadLastPlayerNeverCostsTheDefaultPlayerItsRecord) {
    PlayerRecord rec = NewPlayerRecord(0, false);
    rec.totalScore = 5000;
    MakePlayer("Игрок", rec);
    const std::string before = ReadFile(GameDir() + "Игрок/set.bin");
    // nullptr stands for removing LC.pzl. In each case the store falls back to Игрок, keeps the
    // existing set.bin with its score of 5000 and rewrites LC.pzl with the default name.
    for (const char* lc : {static_cast<const char*>(nullptr), "../Игрок", ""}) {
        if (lc) WriteFile(Lc(), lc);
        else testsupport::RemoveInsideTemp(Lc());
        PlayerStore p;
        EXPECT_FALSE(p.FirstStart());
        EXPECT_EQ(p.GetPlayerName(), "Игрок");
        EXPECT_EQ(p.GetSettings()->totalScore, 5000u) << (lc ? lc : "no LC.pzl");
        EXPECT_EQ(ReadFile(GameDir() + "Игрок/set.bin"), before);
        EXPECT_EQ(ReadFile(Lc()), "Игрок");
    }
}

TEST_F(PlayerStoreFolder, TheLastPlayerIsLoadedAndAMissingFolderIsMadeWithDefaults) {
    PlayerRecord rec = NewPlayerRecord(0, false);
    rec.totalPieces = 321;
    rec.fastCollector = true;
    MakePlayer("Вася", rec);
    WriteFile(Lc(), "Вася");
    {
        // The inner scope ends this store before LC.pzl is rewritten to name a player with no
        // folder.
        PlayerStore p;
        EXPECT_EQ(p.GetPlayerName(), "Вася");
        EXPECT_EQ(p.GetSettings()->totalPieces, 321u);
        EXPECT_TRUE(p.GetSettings()->fastCollector);
    }
    WriteFile(Lc(), "Петя");
    PlayerStore p;
    EXPECT_EQ(p.GetPlayerName(), "Петя");
    EXPECT_TRUE(fs::is_directory(GameDir() + "Петя"));
    // Петя's folder and a full 76-byte set.bin are written at once, holding new-player values.
    EXPECT_EQ(ReadFile(GameDir() + "Петя/set.bin").size(), 76u);
    EXPECT_EQ(p.GetSettings()->totalPieces, 0u);
}

TEST_F(PlayerStoreFolder, AShortRecordStartsFromTheDefaultsAndAnUnreadableOneIsKept) {
    MakePlayer("Вася", std::nullopt);
    WriteFile(Lc(), "Вася");
    // Eight bytes: screen, full screen, fast collector and padding; the rest is missing.
    WriteFile(GameDir() + "Вася/set.bin", std::string("\0\0\0\0\1\1\0\0", 8));
    {
        // The store uses what the short file holds, byte 5 giving fastCollector, and fills the
        // rest with new-player defaults.
        PlayerStore p;
        const PlayerRecord& s = *p.GetSettings();
        EXPECT_TRUE(s.fastCollector);
        EXPECT_FLOAT_EQ(s.musicVolume, 0.3f);
        EXPECT_FLOAT_EQ(s.soundVolume, 0.3f);
        EXPECT_TRUE(s.cursor);
        EXPECT_TRUE(s.showTips);
        EXPECT_EQ(s.color, -1);
    }
    // A set.bin that cannot be read is never replaced by a record of defaults.
    testsupport::RemoveInsideTemp(GameDir() + "Вася/set.bin");
    // A folder named set.bin cannot be read as a record. Load and save both fail, and the file
    // inside it is left alone.
    mkdir((GameDir() + "Вася/set.bin").c_str(), 0755);
    WriteFile(GameDir() + "Вася/set.bin/inside", "keep");
    PlayerStore p;
    EXPECT_FALSE(p.LoadSettings());
    EXPECT_FALSE(p.SaveSettings());
    EXPECT_EQ(ReadFile(GameDir() + "Вася/set.bin/inside"), "keep");
}

TEST_F(PlayerStoreFolder, NamesThatCouldLeaveThePlayerFolderMakeAndRemoveNothing) {
    const std::string data = game.home.path();
    const std::string company = data + "/Test";
    MakePlayer("Игрок", NewPlayerRecord(0, false));
    WriteFile(Lc(), "Игрок");
    // Sentinels in the per-user folder, the company folder, the game folder, beside the game folder
    // (where "../x" points) and in a nested player-like folder (where "a/b" points).
    WriteFile(data + "/sentinel", "1");
    WriteFile(company + "/sentinel", "2");
    WriteFile(GameDir() + "sentinel", "3");
    mkdir((company + "/x").c_str(), 0755);
    WriteFile(company + "/x/sentinel", "4");
    mkdir((GameDir() + "a").c_str(), 0755);
    mkdir((GameDir() + "a/b").c_str(), 0755);
    WriteFile(GameDir() + "a/b/sentinel", "5");
    const std::set<std::string> sentinels = {data + "/sentinel", company + "/sentinel", GameDir() + "sentinel",
                                             company + "/x/sentinel", GameDir() + "a/b/sentinel"};

    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"tab\there", false},
        {std::string(300, 'n'), false},
        {"\xd0\x92\xd0", false},  // cut off in the middle of a letter
        {"game.xml", false},      // valid, but a file of the game: never a player
        {"LC.pzl", false},
        {"Вася", true},
    };
    for (const Case& c : cases) {
        // The snapshot is taken per case, since a valid name must make and then remove its own
        // folder.
        const std::set<std::string> folders = Tree(true);
        {
            PlayerStore p;
            // An invalid name is refused by SelectPlayer, keeps Игрок current and makes no folder.
            EXPECT_EQ(p.SelectPlayer(c.name), c.valid) << c.name;
            EXPECT_EQ(p.GetPlayerName(), c.valid ? c.name : "Игрок") << c.name;
            if (!c.valid) {
                EXPECT_EQ(Tree(true), folders) << "typed " << c.name;
            }
            // DeletePlayer accepts exactly the names SelectPlayer does. Afterwards Игрок is
            // current either way, Вася having been deleted from under the store.
            EXPECT_EQ(p.DeletePlayer(c.name, "Игрок"), c.valid) << c.name;
            EXPECT_EQ(p.GetPlayerName(), "Игрок");
            EXPECT_EQ(Tree(true), folders) << "deleted " << c.name;
        }
        // The same name put into LC.pzl: at start an invalid one must be ignored, and a valid one
        // is made and then deleted.
        WriteFile(Lc(), c.name);
        {
            PlayerStore p;
            EXPECT_EQ(p.GetPlayerName(), c.valid ? c.name : "Игрок") << "LC.pzl " << c.name;
            // LC.pzl exists, even when it names nobody valid, so this is no first start.
            EXPECT_FALSE(p.FirstStart());
            if (c.valid) {
                EXPECT_TRUE(p.DeletePlayer(c.name, ""));
            }
        }
        EXPECT_EQ(Tree(true), folders) << "LC.pzl " << c.name;
        // Each sentinel lies where one of the bad names could lead: ".." to the company folder,
        // "../x" beside the game folder, "a/b" into the nested folder.
        for (const std::string& s : sentinels) EXPECT_TRUE(fs::exists(s)) << s << " after " << c.name;
    }
}

TEST_F(PlayerStoreFolder, DeletingNeverFollowsALink) {
    testsupport::TempDir outside;
    WriteFile(outside / "precious", "keep");
    // A link in the game folder points at a folder outside the temporary per-user tree.
    ASSERT_EQ(symlink(outside.path().c_str(), (GameDir() + "link").c_str()), 0);
    PlayerStore p;
    // GetNames skips the link, and DeletePlayer refuses it, leaving both the link and the file
    // beyond it in place.
    EXPECT_EQ(p.GetNames(), std::vector<std::string>{"Игрок"}) << "a link is no player";
    EXPECT_FALSE(p.DeletePlayer("link", "Игрок"));
    EXPECT_EQ(ReadFile(outside / "precious"), "keep");
    EXPECT_TRUE(fs::is_symlink(GameDir() + "link"));
}

TEST_F(PlayerStoreFolder, SelectingAddingAndDeletingPlayers) {
    PlayerStore p;
    ASSERT_TRUE(p.SelectPlayer("Anna"));
    EXPECT_EQ(ReadFile(Lc()), "Anna");
    PlayerRecord written;
    ASSERT_TRUE(LoadPlayerRecord((GameDir() + "Anna/set.bin").c_str(), written));
    // Selecting a new player writes its set.bin at once, with the same bytes as the record in
    // memory.
    EXPECT_EQ(EncodePlayerRecord(written), EncodePlayerRecord(*p.GetSettings()));
    EXPECT_FLOAT_EQ(written.soundVolume, 0.3f);
    EXPECT_TRUE(written.cursor);
    EXPECT_EQ(written.color, -1);

    PlayerRecord* record = p.GetSettings();
    record->totalScore = 70;
    ASSERT_TRUE(p.SaveSettings());
    ASSERT_TRUE(p.SelectPlayer("Игрок"));
    // SelectPlayer loads into the same PlayerRecord object, so Игрок's score of 0 replaces Anna's
    // 70 in place.
    EXPECT_EQ(p.GetSettings(), record) << "the record is reused, so pointers handed out stay valid";
    EXPECT_EQ(record->totalScore, 0u);
    EXPECT_EQ(p.GetNames(), (std::vector<std::string>{"Игрок", "Anna"}));

    // Deleting the only other player and then the default one: the default comes back anew.
    EXPECT_TRUE(p.DeletePlayer("Anna", "Игрок"));
    EXPECT_FALSE(fs::exists(GameDir() + "Anna"));
    // Deleting the last player with an empty second name brings Игрок back with a fresh folder and
    // record.
    EXPECT_TRUE(p.DeletePlayer("Игрок", ""));
    EXPECT_EQ(p.GetPlayerName(), "Игрок");
    EXPECT_TRUE(fs::is_directory(GameDir() + "Игрок"));
    EXPECT_EQ(p.GetSettings()->totalScore, 0u);
}

// TotalPointsOf reads another player's set.bin, but takes the current player from memory. It gives
// nullopt for a folder without set.bin, an unknown name or a name with "..". 3000000000 needs the
// unsigned range to survive.
TEST_F(PlayerStoreFolder, ScoresOfPlayers) {
    PlayerRecord rec = NewPlayerRecord(0, false);
    rec.totalScore = 3000000000u;
    MakePlayer("Big", rec);
    MakePlayer("Empty", std::nullopt);
    PlayerStore p;
    p.GetSettings()->totalScore = 12;  // not saved yet: the current player counts from memory
    EXPECT_EQ(p.TotalPointsOf("Big"), 3000000000u);
    EXPECT_EQ(p.TotalPointsOf("Игрок"), 12u);
    EXPECT_EQ(p.TotalPointsOf("Empty"), std::nullopt);
    EXPECT_EQ(p.TotalPointsOf("Nobody"), std::nullopt);
    EXPECT_EQ(p.TotalPointsOf("../Big"), std::nullopt);
}

TEST_F(PlayerStoreFolder, GameXmlIsTheMasterCopyOfTheResolution) {
    PlayerRecord rec = NewPlayerRecord(1296000, true);
    MakePlayer("Вася", rec);
    WriteFile(Lc(), "Вася");
    game->CreateConfig(1024, 768, false, false);
    game->desktop = {1920, 1080};
    PlayerStore p;
    // game.xml wins over set.bin: its 1024 x 768 windowed replaces the stored 1296000 full screen,
    // giving 1024 * 768 = 786432.
    EXPECT_EQ(p.GetSettings()->screen, 786432);
    EXPECT_FALSE(p.GetSettings()->fullScreen);
    game->CreateConfig(1920, 1080, false, false);
    p.LoadSettings();
    // With game.xml at the desktop's 1920 x 1080, screen reads 0 rather than 2073600.
    EXPECT_EQ(p.GetSettings()->screen, 0) << "the desktop size reads as the system choice";

    struct Case {
        std::int32_t screen;
        bool full;
        int w, h;
        bool fullAfter;
    };
    // On save, screen is turned back into width and height: 786432 gives 1024 x 768, 1296000 gives
    // 1440 x 900, and 0 gives the desktop size. Each save rewrites game.xml.
    for (const Case c : {Case{786432, false, 1024, 768, false}, Case{1296000, true, 1440, 900, true},
                         Case{2073600, false, 1920, 1080, false}, Case{0, false, 1920, 1080, false},
                         Case{0, true, 1920, 1080, true}}) {
        p.GetSettings()->screen = c.screen;
        p.GetSettings()->fullScreen = c.full;
        ASSERT_TRUE(p.SaveSettings());
        EXPECT_EQ(game->resX, c.w) << c.screen;
        EXPECT_EQ(game->resY, c.h) << c.screen;
        EXPECT_EQ(game->fullScreenConfig, c.fullAfter) << c.screen;
        const std::string xml = ReadFile(GameDir() + "game.xml");
        EXPECT_NE(xml.find("resX=\"" + std::to_string(c.w) + "\""), std::string::npos) << xml;
    }
}

// A new player that cannot be written would be gone after a restart: it is refused and the
// current player stays. Root is held to the permission bits for it.
TEST_F(PlayerStoreFolder, ANewPlayerThatCannotBeWrittenIsRefused) {
    PlayerStore p;
    ASSERT_TRUE(p.SelectPlayer("Anna"));
    const std::set<std::string> before = Tree(true);
    {
        chmod(GameDir().c_str(), 0555);
        testsupport::PermissionBitsCount bits;
        // If the process is not held to the permission bits, the folder is made writable again
        // before skipping, so TempDir can clean it up.
        if (!bits.Counts()) {
            chmod(GameDir().c_str(), 0755);
            GTEST_SKIP() << "root that cannot set its power aside writes anywhere";
        }
        // Bob's folder cannot be made, so the selection is refused, CreationRefused reports it,
        // and Anna stays current.
        EXPECT_FALSE(p.SelectPlayer("Bob"));
        EXPECT_TRUE(p.CreationRefused());
        EXPECT_EQ(p.GetPlayerName(), "Anna");
        // An existing player is still chosen: only LC.pzl cannot be written.
        EXPECT_FALSE(p.SelectPlayer("Игрок"));
        EXPECT_FALSE(p.CreationRefused());
        EXPECT_EQ(p.GetPlayerName(), "Игрок");
    }
    chmod(GameDir().c_str(), 0755);
    EXPECT_EQ(Tree(true), before) << "nothing of Bob is left";
    // LC.pzl could not be written while the folder was locked, so it still names Anna.
    EXPECT_EQ(ReadFile(Lc()), "Anna");

    // A folder the player can make, but no set.bin in it: refused as well, and the folder goes.
    ASSERT_TRUE(p.SelectPlayer("Anna"));
    {
        testsupport::PermissionBitsCount bits;
        ASSERT_TRUE(bits.Counts());
        // The player folder is made, but it is made read-only at once by a foreign umask.
        const mode_t old = umask(0277);
        EXPECT_FALSE(p.SelectPlayer("Carl"));
        umask(old);
    }
    EXPECT_TRUE(p.CreationRefused());
    // The refused player's folder is removed again, and the current player stays.
    EXPECT_FALSE(fs::exists(GameDir() + "Carl"));
    EXPECT_EQ(p.GetPlayerName(), "Anna");
}

TEST_F(PlayerStoreFolder, AFailedSettingsWriteIsToBeToldOnce) {
    PlayerStore p;
    ASSERT_TRUE(p.SelectPlayer("Anna"));
    EXPECT_TRUE(p.SaveSettings());
    EXPECT_FALSE(p.TakeWriteFailureNotice());
    // Removing the player folder makes the next save fail.
    testsupport::RemoveInsideTemp(p.GetPlayerDir());
    EXPECT_FALSE(p.SaveSettings());
    EXPECT_TRUE(p.TakeWriteFailureNotice());
    EXPECT_FALSE(p.SaveSettings());
    // A second failure with no success between gives no second notice.
    EXPECT_FALSE(p.TakeWriteFailureNotice()) << "told once";
}

TEST_F(PlayerStoreFolder, SavingForAPlayerWhoseFolderIsGoneDoesNotBringItBack) {
    PlayerStore p;
    ASSERT_TRUE(p.SelectPlayer("Anna"));
    testsupport::DiagCapture diag;
    testsupport::RemoveInsideTemp(GameDir() + "Anna");
    EXPECT_FALSE(p.SaveSettings());
    // The save fails rather than making the deleted folder again.
    EXPECT_FALSE(fs::exists(GameDir() + "Anna"));
}

}  // namespace

namespace {

// The last cut options and the colour choice live in choices.txt beside set.bin, per player:
// written atomically, read back on the next start, and a player from before the file existed
// starts from the defaults, counting a changed colour as a colour picked.
TEST_F(PlayerStoreFolder, ChoicesAreKeptPerPlayerAndOldPlayersStartFromTheDefaults) {
    PlayerRecord picked = NewPlayerRecord(0, false);
    // A colour other than the new player's -1 is what lets an old record count as a colour picked.
    picked.color = static_cast<std::int32_t>(0xFFD4FFC3u);
    MakePlayer("Игрок", NewPlayerRecord(0, false));
    MakePlayer("Анна", picked);
    WriteFile(Lc(), "Игрок");
    {
        PlayerStore p;
        EXPECT_EQ(p.Choices().shortSidePieces, kMinPieces);
        EXPECT_EQ(p.Choices().distortionPercent, 0);
        // Игрок has the default colour and no choices.txt, so every field starts from its default.
        EXPECT_FALSE(p.Choices().tableColorChosen) << "the default colour is no choice";
        // Reading the choices writes nothing: the file appears only through SaveChoices.
        EXPECT_FALSE(fs::exists(GameDir() + "Игрок/" + kPlayerChoicesFile)) << "nothing written by a read";
        p.Choices().shortSidePieces = 17;
        p.Choices().distortionPercent = 40;
        ASSERT_TRUE(p.SaveChoices());
        // Selecting Анна loads her choices in place of the saved ones. She has no file, so the
        // defaults apply, with her changed colour counting as picked.
        ASSERT_TRUE(p.SelectPlayer("Анна"));
        EXPECT_EQ(p.Choices().shortSidePieces, kMinPieces) << "another player has his own";
        EXPECT_TRUE(p.Choices().tableColorChosen) << "an old player's changed colour was his pick";
    }
    PlayerStore next;
    // SelectPlayer rewrote LC.pzl, so the next start opens with Анна.
    EXPECT_EQ(next.GetPlayerName(), "Анна");
    ASSERT_TRUE(next.SelectPlayer("Игрок"));
    EXPECT_EQ(next.Choices().shortSidePieces, 17);
    EXPECT_EQ(next.Choices().distortionPercent, 40);
    // The file on disk holds exactly the encoding of the choices read back from it.
    EXPECT_EQ(ReadFile(GameDir() + "Игрок/" + kPlayerChoicesFile), EncodePlayerChoices(next.Choices()));
}

}  // namespace
