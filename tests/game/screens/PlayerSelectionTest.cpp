// The player selection window and the player store carrying out its answers, driven through SDL
// events: what is typed into the new-name window, OK, Cancel and Delete, and what reaches disk.
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/players/PlayerSelectionWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "engine/core/PackReader.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/NewNameDialog.h"
#include "engine/gui/ListBox.h"
#include "engine/gui/TextField.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::WindowHarness;
using Names = std::vector<std::string>;

// The fixture's members are built in the order they are declared: `b` comes first because `screen`
// is built from `b.assets`, and `store` comes before `screen`, which is given `*store`.
class PlayerSelection : public ::testing::Test {
protected:
    // Every file and folder under the game's per-user folder, with the files' contents.
    std::map<std::string, std::string> Disk() const {
        std::map<std::string, std::string> out;
        // Each entry is keyed by its path relative to the profile folder, so two snapshots compare
        // equal whatever order the iterator yields. Folders are recorded as "<dir>", so a folder
        // that is created or removed, even an empty one, changes the map.
        for (const auto& e : fs::recursive_directory_iterator(store->GetGameProfileDir())) {
            const std::string rel = fs::relative(e.path(), store->GetGameProfileDir()).string();
            out[rel] = e.is_regular_file() ? testsupport::ReadFile(e.path().string()) : "<dir>";
        }
        return out;
    }
    // This dereferences the manager, so it is usable only while the selection window is open;
    // after OK or Cancel, `GetManager()` returns nullptr.
    jigsaw::PlayerSelectionWindow& M() { return *screen->GetManager(); }
    int Update() { return screen->Update(); }
    // The store answers -6 while the window is open, so the answer of a click is the release's.
    int Click(const engine::Sprite* s) {
        // The sprite's position is taken as the click point; the pointer is moved there before the
        // press, so the press lands where the pointer already is.
        const int x = static_cast<int>(s->pos.x), y = static_cast<int>(s->pos.y);
        b.drive->Move(x, y);
        b.drive->Press(x, y);
        // The press gets a frame of its own, and that frame's answer is dropped, because the
        // answer comes with the release.
        b.Frame([this] { return Update(); });
        b.drive->Release(x, y);
        return b.Frame([this] { return Update(); });
    }
    int Tap(SDL_Keycode key) {
        return b.Tap(key, [this] { return Update(); });
    }
    int Type(const std::vector<std::string>& texts) {
        return b.Type(texts, [this] { return Update(); });
    }
    // Clicks the row that shows `name`.
    int ClickRow(const std::string& name) {
        const engine::ListBox& list = *M().list;
        // The row index is computed below from this count.
        const int count = static_cast<int>(list.elements.size());
        for (int i = 0; i < count; ++i) {
            if (list.elements[static_cast<std::size_t>(i)]->text != name) continue;
            // Elements are drawn last-first from the top, shifted by the scroll. For example, with
            // two names and no scroll, element 1 lands on row 0 and element 0 on row 1.
            const int row = count - 1 - i - list.scroll;
            // The click goes 60 pixels into the list and 10 pixels below the top of the row, which
            // lands inside the row's text.
            return b.Click(static_cast<int>(list.pos.x) + 60, static_cast<int>(list.pos.y) + list.rowHeight * row + 10,
                           [this] { return Update(); });
        }
        // An unknown name fails the test but does not abort it, and 0 is returned as though
        // nothing had happened.
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
    // The last player's name is the whole content of LC.pzl, so it is compared as a plain string.
    std::string LastPlayer() const { return testsupport::ReadFile(store->GetGameProfileDir() + "LC.pzl"); }

    WindowHarness b;
    std::unique_ptr<jigsaw::PlayerStore> store = std::make_unique<jigsaw::PlayerStore>();
    std::unique_ptr<jigsaw::PlayerPanel> screen = std::make_unique<jigsaw::PlayerPanel>(*store, b.assets);
};

TEST_F(PlayerSelection, ANewNameIsListedSelectedAndBecomesThePlayerOnOk) {
    // On a fresh profile, the first start lists only the default player.
    ASSERT_TRUE(store->FirstStart());
    screen->OpenSelection();
    EXPECT_EQ(M().GetNames(), Names{"Игрок"});
    // Add leaves the list for the name field, and the window keeps reporting that it is busy.
    EXPECT_EQ(Click(M().addButton), jigsaw::PlayerPanel::kSelectionBusy);
    ASSERT_FALSE(M().listMode);
    Type({"А", "н", "я"});
    EXPECT_EQ(Tap(SDLK_RETURN), jigsaw::PlayerPanel::kSelectionBusy);
    EXPECT_TRUE(M().listMode);
    EXPECT_EQ(M().GetNames(), (Names{"Игрок", "Аня"}));
    EXPECT_EQ(M().SelectedName(), "Аня");
    // A name that has been typed and listed creates no folder; only OK does.
    EXPECT_FALSE(fs::exists(store->GetGameProfileDir() + "Аня")) << "only OK makes a player";

    EXPECT_EQ(Click(M().okButton), jigsaw::PlayerPanel::kPlayerChanged);
    EXPECT_EQ(screen->GetManager(), nullptr);
    EXPECT_EQ(store->GetPlayerName(), "Аня");
    EXPECT_EQ(LastPlayer(), "Аня");
    // OK writes the new player's settings record at its fixed size.
    EXPECT_EQ(fs::file_size(store->GetPlayerDir() + "set.bin"), 76u);
    EXPECT_TRUE(screen->LastChangeSaved());

    // The greeting names the player.
    const std::size_t from = b.Mark();
    b.Frame(nullptr, [this] { screen->DrawGreeting(512, 40); });
    EXPECT_NE(b.Drawn(from).find(u"Аня"), std::u16string::npos);
}

TEST_F(PlayerSelection, TypedNamesThatAreNoNewPlayerChangeNothing) {
    screen->OpenSelection();
    // Escape in list mode answers busy and leaves the window open.
    ASSERT_EQ(Tap(SDLK_ESCAPE), jigsaw::PlayerPanel::kSelectionBusy) << "Esc in the list does not close it";
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        SDL_Keycode finish;
    } cases[] = {
        {"a path, composed in one text event", {"../x"}, SDLK_RETURN},
        {"a path with a separator", {"a/b"}, SDLK_RETURN},
        {"a name already listed", {"И", "г", "р", "о", "к"}, SDLK_RETURN},
        {"an empty field", {}, SDLK_RETURN},
        {"Esc after typing", {"В", "е", "р", "а"}, SDLK_ESCAPE},
        // Sixteen characters of four bytes each fit the field but not a folder name's 64 bytes.
        {"too long in bytes", std::vector<std::string>(17, "\xF0\x9F\x98\x80"), SDLK_RETURN},
    };
    // This snapshot is taken once, so each refused name is checked against the same untouched
    // disk.
    const auto before = Disk();
    for (const Case& c : cases) {
        Click(M().addButton);
        ASSERT_FALSE(M().listMode) << c.name;
        Type(c.typed);
        // Every case ends back in list mode with the field cleared, so the next case starts from
        // the same state.
        Tap(c.finish);
        EXPECT_TRUE(M().listMode) << c.name;
        EXPECT_EQ(M().GetNames(), Names{"Игрок"}) << c.name;
        EXPECT_EQ(M().SelectedName(), "Игрок") << c.name;
        EXPECT_TRUE(M().dialog->textBox->text.empty()) << c.name << ": the next name starts empty";
    }
    // Cancel answers 0, closes the window and keeps the current player.
    EXPECT_EQ(Click(M().cancelButton), 0);
    EXPECT_EQ(screen->GetManager(), nullptr);
    EXPECT_EQ(store->GetPlayerName(), "Игрок");
    EXPECT_EQ(Disk(), before);
}

TEST_F(PlayerSelection, OkAndDeleteWithNothingSelectedDoNothing) {
    jigsaw::PlayerSelectionWindow* m = nullptr;
    {
        // The window is built directly, with no store or panel behind it, so its list starts empty
        // and nothing is selected.
        m = new jigsaw::PlayerSelectionWindow(b.assets, Resources().standardWindow, Resources().nameField,
                                              b.assets.fonts.heading.get(), b.assets.fonts.text.get());
    }
    std::unique_ptr<jigsaw::PlayerSelectionWindow> owned(m);
    auto update = [m] { return m->Update(); };
    for (const engine::Sprite* button :
         {static_cast<const engine::Sprite*>(m->okButton), static_cast<const engine::Sprite*>(m->deleteButton)})
        EXPECT_EQ(b.Click(static_cast<int>(button->pos.x), static_cast<int>(button->pos.y), update), 0);
    EXPECT_TRUE(m->visible);
    // Names the check refuses are never listed; a listed one is not listed twice.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "tab\there"}) EXPECT_FALSE(m->AddName(bad)) << bad;
    EXPECT_TRUE(m->AddName("Вера"));
    EXPECT_FALSE(m->AddName("Вера"));
    EXPECT_EQ(m->GetNames(), Names{"Вера"});
}

TEST_F(PlayerSelection, DeletingPlayersAndTheLastOne) {
    // Selecting a name that is not yet listed creates that player and makes it current before the
    // window opens.
    ASSERT_TRUE(store->SelectPlayer("Аня"));
    // The save written into Игрок's folder shows whether deleting the player removes the folder
    // together with its contents.
    testsupport::WriteFile(store->GetGameProfileDir() + "Игрок/1.pzl", "a save");
    screen->OpenSelection();
    EXPECT_EQ(M().SelectedName(), "Аня") << "opened on the current player";

    // Delete removes the selected player, not the current one.
    ClickRow("Игрок");
    ASSERT_EQ(M().SelectedName(), "Игрок");
    // A delete answers that the player changed even when the current player stays the same.
    EXPECT_EQ(Click(M().deleteButton), jigsaw::PlayerPanel::kPlayerChanged);
    ASSERT_NE(screen->GetManager(), nullptr) << "the window stays open";
    EXPECT_FALSE(fs::exists(store->GetGameProfileDir() + "Игрок"));
    EXPECT_EQ(M().GetNames(), Names{"Аня"});
    EXPECT_EQ(store->GetPlayerName(), "Аня");
    EXPECT_EQ(LastPlayer(), "Аня");

    // The only player deleted: the default player is listed and current again, in a new folder.
    EXPECT_EQ(Click(M().deleteButton), jigsaw::PlayerPanel::kPlayerChanged);
    EXPECT_FALSE(fs::exists(store->GetGameProfileDir() + "Аня"));
    EXPECT_EQ(M().GetNames(), Names{"Игрок"});
    EXPECT_EQ(store->GetPlayerName(), "Игрок");
    EXPECT_EQ(LastPlayer(), "Игрок");
    EXPECT_TRUE(fs::is_directory(store->GetPlayerDir()));
    EXPECT_FALSE(fs::exists(store->GetPlayerDir() + "1.pzl"));
    EXPECT_EQ(Click(M().okButton), jigsaw::PlayerPanel::kPlayerChanged);
    EXPECT_EQ(screen->GetManager(), nullptr);
}

TEST_F(PlayerSelection, NamesAreDrawnAsTheyAre) {
    // The name is made of printf conversion characters, and the test checks that they are drawn
    // literally in both the list and the greeting.
    ASSERT_TRUE(store->SelectPlayer("%s%n%x"));
    screen->OpenSelection();
    std::size_t from = b.Mark();
    b.Frame([this] { return Update(); }, [this] { screen->Render(); });
    EXPECT_NE(b.Drawn(from).find(u"%s%n%x"), std::u16string::npos) << "in the list";
    from = b.Mark();
    b.Frame(nullptr, [this] { screen->DrawGreeting(512, 40); });
    EXPECT_NE(b.Drawn(from).find(u"%s%n%x"), std::u16string::npos) << "in the greeting";
}

}  // namespace
