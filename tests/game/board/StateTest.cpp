// The saved state: a real cut saved and loaded again, the file names, failed writes and a table
// of hostile files.
#include "BoardFixture.h"

#include "game/board/BoardWindow.h"
#include "game/board/Trays.h"
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/platform/ImageCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace boardtest {
namespace {

using jigsaw::Board;
using jigsaw::Piece;
using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;
using testsupport::WriteFile;

// The resolution passed to every save and load in this file; the file records it as regRes, and
// the unknown-screen test swaps it for a value the game does not know.
constexpr int kResolution = 786432;

// Appends a Tray element to the Save root with the attributes a saved tray carries: X, Y and
// Scroll at 0, W, H and Zoom at 1, docked left, and `pieces` as a space-separated list of cut
// numbers such as "1 2". The hostile-file table uses it to forge trays.
void AddTray(pugi::xml_node save, const char* name, const char* pieces) {
    pugi::xml_node t = save.append_child("Tray");
    t.append_attribute("Name") = name;
    for (const char* a : {"X", "Y", "Scroll"}) t.append_attribute(a) = 0;
    for (const char* a : {"W", "H", "Zoom"}) t.append_attribute(a) = 1;
    t.append_attribute("Dock") = "left";
    t.append_attribute("Pieces") = pieces;
}

// A working folder with a picture pack "DATA/low" holding a 400 x 300 picture and the game's
// pocket pack, made current for the test; the player's folder lies inside it.
class State : public BoardFixture {
protected:
    // The order matters: tuning is reset first, so a value such as maxSaves left by an earlier
    // test does not leak in. The picture is written and packed next, and the working folder is
    // made current last.
    void SetUp() override {
        BoardFixture::SetUp();
        ResetConfigToDefaults();
        std::vector<std::uint32_t> pic(400 * 300);
        // Every pixel gets a full alpha byte and colour bits mixed from its index, so the picture
        // is not one flat colour.
        for (int i = 0; i < 400 * 300; ++i) pic[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        const std::string png = work / "pic.png";
        ASSERT_TRUE(engine::SavePng(png.c_str(), pic.data(), 400, 300));
        std::filesystem::create_directories(work / "DATA");
        std::filesystem::create_directories(player);
        // The pack builder must exit with 0. The pack stores the picture under the name "pic.png",
        // which is the name the board asks for and the one the save records as ImgAdr.
        ASSERT_EQ(RunCommand(Quote(PACKBUILDER_PATH) + " --password " + kTablePackPassword + " " +
                             Quote(work / "DATA/low") + " " + Quote("pic.png=" + png)),
                  0);
        // The starting folder is kept so TearDown can return to it. The pocket pack is linked into
        // the working folder so its relative name still resolves once that folder is current.
        runDir = std::filesystem::current_path();
        std::filesystem::create_symlink(runDir / Resources().pocketPack, work / Resources().pocketPack);
        // From here on, relative names such as "DATA/low" and "pic.png" resolve inside the
        // temporary folder.
        std::filesystem::current_path(work.path());
    }
    void TearDown() override {
        // Goes back to the starting folder before the base teardown, so nothing afterwards runs
        // inside the temporary folder.
        std::filesystem::current_path(runDir);
        BoardFixture::TearDown();
    }

    // The fixture's board made of the picture and cut, every piece laid out apart on the table.
    Board* CutBoard(float distortion = 0.37f) {
        // Replaces any board the fixture held, so a second call starts from a fresh cut with no
        // joins and no trays. The tray test and OnlyAResumableBoardIsWritten rely on this.
        board = std::make_unique<Board>();
        Board* b = board.get();
        // At these settings the 400 x 300 picture is cut into 12 pieces in a 4 x 3 grid; later
        // tests count on both numbers.
        b->Init(Resources().smallPicturesPack, "pic.png", 3, 0, nullptr, false, distortion, 0);
        b->SetSmallPicture("pic.png");
        // Setting the phase to CutDue and running one Update performs the cut and fills grid.
        b->state = jigsaw::BoardPhase::CutDue;
        b->Update();
        // Each piece is laid out by its cut number k = col + row * countX, four to a row, 180
        // apart across and 170 down from (130, 140). For example, (3, 2) has k = 11 and lands at
        // (130 + 3*180, 140 + 2*170) = (670, 480). Zeroing the flight velocity keeps the pieces
        // where they are put.
        for (Piece* p : b->grid) {
            const int k = p->col + p->row * b->countX;
            p->SetPos(static_cast<float>(130 + (k % 4) * 180), static_cast<float>(140 + (k / 4) * 170));
            p->flightVelocity = {0, 0};
        }
        return b;
    }
    // Joins (0, 0) with (1, 0) and, turned a quarter, (3, 2) with (3, 1); pockets (2, 1).
    void Play() {
        // (1, 0) is dropped 100 to the right of (0, 0) and 2 below it; the test that follows
        // asserts the two pieces share a group.
        DragPiece(GridPiece(1, 0), GridPiece(0, 0)->GetPosX() + 100, GridPiece(0, 0)->GetPosY() + 2);
        // (3, 2) is dropped 100 below (3, 1) and 1 to the left. Turning is switched on before the
        // right-click on it, and the load test expects grid[11], which is (3, 2), to carry one
        // quarter turn.
        DragPiece(GridPiece(3, 2), GridPiece(3, 1)->GetPosX() - 1, GridPiece(3, 1)->GetPosY() + 100);
        board->turningAllowed = true;
        RightClick(static_cast<int>(GridPiece(3, 2)->GetPosX()), static_cast<int>(GridPiece(3, 2)->GetPosY()));
        // The pocket is set directly through the flag and a position, not by a drag.
        GridPiece(2, 1)->inPocket = 1;
        GridPiece(2, 1)->SetPos(80, 90);
        // The frames let the drags and the turn settle before anything is saved; the loaded pieces
        // are later expected not to be flying.
        for (int i = 0; i < 120; ++i) Frame();
    }
    // Cuts, plays and saves once, then returns the path written. Several tests then rewrite this
    // file.
    std::string SavedBoard() {
        Board* b = CutBoard();
        Play();
        // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return
        // void.
        EXPECT_TRUE(b->SavePuzzleState(player.c_str(), kResolution));
        return b->SaveFile().LastSaveFile();
    }

    // The temporary working folder; the player folder lies inside it, and the fixture makes it
    // current.
    testsupport::TempDir work;
    const std::string player = work / "player";
    // Where the test process started, restored in TearDown.
    std::filesystem::path runDir;
};

TEST_F(State, ASavedBoardLoadsAsItWas) {
    Board* a = CutBoard();
    Play();
    // These checks confirm the play really joined and turned before saving, so the comparisons
    // below test saved state and not an untouched cut.
    ASSERT_NE(GridPiece(0, 0)->groupNumber, 0);
    ASSERT_EQ(a->grid[0]->groupNumber, a->grid[1]->groupNumber);
    // Index 11 is (3, 2): col 3 + row 2 * 4.
    ASSERT_EQ(a->grid[11]->quarterTurns, 1) << "the second group was turned";
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    // The first save into an empty player folder is named 1.pzl.
    EXPECT_EQ(a->SaveFile().LastSaveFile(), player + "/1.pzl");

    auto b = std::make_unique<Board>();
    ASSERT_TRUE(b->LoadPuzzleState(a->SaveFile().LastSaveFile().c_str(), nullptr, kResolution));
    EXPECT_EQ(b->state, jigsaw::BoardPhase::Playing);
    // A loaded board keeps the file it came from as its save file, which is why its next save
    // overwrites that file (see FileNamesCountUpAndALoadedBoardKeepsItsFile).
    EXPECT_EQ(b->SaveFile().Name(), a->SaveFile().LastSaveFile());
    EXPECT_EQ(b->picturePath, "pic.png");
    EXPECT_EQ(b->picturePack, Resources().smallPicturesPack);
    EXPECT_EQ(b->smallPicturePath, "pic.png");
    EXPECT_FLOAT_EQ(b->distortion, 0.37f);
    ASSERT_EQ(b->grid.size(), a->grid.size());
    for (size_t k = 0; k < a->grid.size(); ++k) {
        const Piece *p = a->grid[k], *q = b->grid[k];
        // Positions are compared exactly, so the save must round-trip floats without loss.
        EXPECT_EQ(q->GetPosX(), p->GetPosX()) << k;
        EXPECT_EQ(q->GetPosY(), p->GetPosY()) << k;
        EXPECT_EQ(q->quarterTurns, p->quarterTurns) << k;
        EXPECT_EQ(q->groupNumber, p->groupNumber) << k;
        EXPECT_EQ(q->inPocket, p->inPocket) << k;
        EXPECT_FALSE(q->Flying()) << k;
        // Probes a point 40 right and 5 below each piece's position on both boards. Equal answers
        // show the loaded outline is turned the same way as the saved one.
        EXPECT_EQ(q->Contains(static_cast<int>(q->GetPosX()) + 40, static_cast<int>(q->GetPosY()) + 5),
                  p->Contains(static_cast<int>(p->GetPosX()) + 40, static_cast<int>(p->GetPosY()) + 5))
            << "the outline is turned with the piece " << k;
    }
    EXPECT_EQ(b->Stats().score, a->Stats().score);
    EXPECT_GT(b->Stats().score, 0);
    EXPECT_EQ(b->Stats().joins, a->Stats().joins);
    EXPECT_EQ(b->Stats().fragmentsLeft, a->Stats().fragmentsLeft);
    EXPECT_EQ(b->Stats().edgeJoinsLeft, a->Stats().edgeJoinsLeft);
    EXPECT_EQ(b->Stats().bonus, a->Stats().bonus);
    EXPECT_EQ(b->Stats().quickJoins, a->Stats().quickJoins);
    EXPECT_EQ(b->lastGroupNumber, a->lastGroupNumber);
    EXPECT_FLOAT_EQ(b->Stats().elapsed, a->Stats().elapsed);
    EXPECT_FLOAT_EQ(b->Stats().sinceLastJoin, a->Stats().sinceLastJoin);
    EXPECT_TRUE(b->turningAllowed);
    // Groups lie below every loose piece.
    bool groupSeen = false;
    for (const Piece* p : b->Stack()) {
        if (p->groupNumber != 0) groupSeen = true;
        else EXPECT_FALSE(groupSeen) << "a loose piece below a group";
    }
}

TEST_F(State, TraysComeBackAsTheyWereAndANewCutHasNone) {
    Board* a = CutBoard();
    Play();
    jigsaw::Trays& trays = a->PieceTrays();
    // Non-Latin tray names check that names survive the file's encoding.
    trays.Make("Небо");
    trays.Make("Edges");
    // Tray 0 gets cut numbers 5 then 2, and that order must come back unchanged.
    trays.Put(0, std::vector<int>{5, 2});
    trays.Put(1, std::vector<int>{0});
    // Tray 1 floats with a fractional place and is folded, unlike the docked trays made below.
    trays[1].place = {jigsaw::TrayPlace::Dock::Floating, 0.4f, 0.3f, 0.2f, 0.25f};
    trays[1].folded = true;
    // Every dock, a thickness, a zoom and a scroll.
    using Dock = jigsaw::TrayPlace::Dock;
    // Adds four more trays, one per dock, for six in all; only the Top one is folded.
    const Dock docks[] = {Dock::Left, Dock::Right, Dock::Top, Dock::Bottom};
    for (const Dock dock : docks) {
        const int t = trays.Make("Жёлтое");
        trays[t].place = {dock, 0.0f, 0.0f, 0.3125f, 0.1875f};
        trays[t].zoom = 2.5f;
        trays[t].scroll = 3.0f;
        trays[t].folded = dock == Dock::Top;
    }
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));

    auto b = std::make_unique<Board>();
    ASSERT_TRUE(b->LoadPuzzleState(a->SaveFile().LastSaveFile().c_str(), nullptr, kResolution));
    const jigsaw::Trays& back = b->PieceTrays();
    // 2 named trays + 4 docked ones = 6.
    ASSERT_EQ(back.Count(), 6);
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(back[t].name, trays[t].name) << t;
        EXPECT_EQ(back[t].place, trays[t].place) << t;
        EXPECT_EQ(back[t].folded, trays[t].folded) << t;
        EXPECT_EQ(back[t].zoom, trays[t].zoom) << t;
        EXPECT_EQ(back[t].scroll, trays[t].scroll) << t;
    }
    EXPECT_EQ(back[0].name, "Небо");
    EXPECT_EQ(back[0].pieces, (std::vector<int>{5, 2}));
    EXPECT_EQ(back[1].place, trays[1].place);
    EXPECT_TRUE(back[1].folded);
    // Cut number 0 was put in tray 1, so that is the tray reported for it.
    EXPECT_EQ(back.TrayOf(0), 1);
    // The pieces know it too: the ones in trays are off the table, the others on it.
    for (int n = 0; n < static_cast<int>(b->grid.size()); ++n) {
        // Grid order equals cut order. Exactly cut numbers 0, 2 and 5, the ones put in trays, are
        // marked inTray.
        EXPECT_EQ(b->CutNumber(b->grid[static_cast<std::size_t>(n)]), n);
        EXPECT_EQ(b->grid[static_cast<std::size_t>(n)]->inTray, n == 0 || n == 2 || n == 5) << n;
    }

    // A new cut through CutBoard starts with no trays.
    CutBoard();
    EXPECT_EQ(board->PieceTrays().Count(), 0);
}

TEST_F(State, TheViewIsKeptAndAFileWithoutOneOpensTheWholeTable) {
    Board* a = CutBoard();
    Play();
    // A whole view writes the file as it always was.
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    EXPECT_EQ(ReadFile(a->SaveFile().LastSaveFile()).find("viewScale"), std::string::npos);

    // The centre is read back after Set, because Set may bring it into range; the load must
    // restore that adjusted centre.
    a->view.Set(1.6f, {420, 330});
    const engine::PointF centre = a->view.Centre();
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    const std::string file = a->SaveFile().LastSaveFile();
    auto b = std::make_unique<Board>();
    ASSERT_TRUE(b->LoadPuzzleState(file.c_str(), nullptr, kResolution));
    EXPECT_FLOAT_EQ(b->view.Scale(), 1.6f);
    EXPECT_NEAR(b->view.Centre().x, centre.x, 0.01f);
    EXPECT_NEAR(b->view.Centre().y, centre.y, 0.01f);

    // Older files have no view; a damaged view is no reason to refuse the puzzle.
    const std::string text = ReadFile(file);
    // Each case makes one edit to the text of the zoomed save. It either renames viewScale so it
    // is absent, makes it NaN or negative, or puts 1e300 in front of viewX's digits so the value
    // becomes huge.
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {
        {"older file", " viewScale=", " oldScale="},
        {"not a number", "viewScale=\"1.6", "viewScale=\"nan"},
        {"negative", "viewScale=\"1.6", "viewScale=\"-1.6"},
        {"far away", "viewX=\"", "viewX=\"1e300"},
    };
    for (const auto& c : cases) {
        std::string changed = text;
        const std::size_t at = changed.find(c.from);
        // Stops if the text to replace is missing, so no case passes without its edit.
        ASSERT_NE(at, std::string::npos) << c.name;
        changed.replace(at, std::string(c.from).size(), c.to);
        // Each case starts from the saved text, so it carries only its own edit.
        WriteFile(file, changed);
        auto d = std::make_unique<Board>();
        ASSERT_TRUE(d->LoadPuzzleState(file.c_str(), nullptr, kResolution)) << c.name;
        // Every case still loads, falling back to the whole table with no shift.
        EXPECT_TRUE(d->view.Whole()) << c.name;
        EXPECT_EQ(d->view.Shift(), engine::PointF(0, 0)) << c.name;
    }
}

TEST_F(State, FileNamesCountUpAndALoadedBoardKeepsItsFile) {
    Board* a = CutBoard();
    Play();
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    // A trailing slash names the same folder. A board that did not come from a file takes the next
    // free number on each save, here 2.pzl.
    ASSERT_TRUE(a->SavePuzzleState((player + "/").c_str(), kResolution));
    EXPECT_EQ(a->SaveFile().LastSaveFile(), player + "/2.pzl");

    auto b = std::make_unique<Board>();
    ASSERT_TRUE(b->LoadPuzzleState((player + "/1.pzl").c_str(), nullptr, kResolution));
    // The loaded board writes back to its own 1.pzl instead of taking 3.pzl, and the file holds
    // the raised score as regSc.
    b->Stats().score += 100;
    ASSERT_TRUE(b->SavePuzzleState(player.c_str(), kResolution));
    EXPECT_EQ(b->SaveFile().LastSaveFile(), player + "/1.pzl");
    EXPECT_FALSE(std::filesystem::exists(player + "/3.pzl"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((player + "/1.pzl").c_str()));
    EXPECT_EQ(doc.child("Save").attribute("regSc").as_int(), a->Stats().score + 100);

    // With every numbered name taken, the last one is overwritten; a folder in the way is skipped.
    EditTuning().maxSaves = 5;
    WriteFile(player + "/3.pzl", "x");
    std::filesystem::create_directories(player + "/4.pzl");
    EXPECT_FALSE(a->SavePuzzleState(player.c_str(), kResolution)) << "4.pzl is a folder";
    EXPECT_TRUE(std::filesystem::is_directory(player + "/4.pzl"));
    testsupport::RemoveInsideTemp(player + "/4.pzl");
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    EXPECT_EQ(a->SaveFile().LastSaveFile(), player + "/4.pzl");
    // With 1.pzl to 4.pzl all present, this setting sends the save to 1.pzl.
    EditTuning().maxSaves = 1;  // no numbered name left to try: 1.pzl
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    EXPECT_EQ(a->SaveFile().LastSaveFile(), player + "/1.pzl");
    // SetUp resets tuning as well; resetting here keeps this test's limits out of any code that
    // runs before the next SetUp.
    ResetConfigToDefaults();
}

TEST_F(State, TheFileHasTheAgreedShape) {
    Board* a = CutBoard(0.29f);
    Play();
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    const std::string text = ReadFile(a->SaveFile().LastSaveFile());
    // rfind with position 0 can only match at the start, so this is a starts-with check on the
    // file's header and first attributes.
    EXPECT_EQ(
        text.rfind("<?xml version=\"1.0\"?>\n<Save ImgAdr=\"pic.png\" ImgSmAdr=\"pic.png\" ImgPkAdr=\"DATA/low\" "
                   "ImgPss=\"8351\" Min=\"3\" distort=\"28\" typeborder=\"0\" fly=\"false\" frame=\"false\" regT=",
                   0),
        0u)
        << text.substr(0, 300);
    // The attribute names must appear in this order. Each search starts one past the previous
    // match, and the leading space and trailing '=' keep " regT=" from matching inside " regTa=".
    const char* order[] = {"regT", "regTa",  "regH",    "regCg",       "regSc",      "regPf",  "regBr", "regF",
                           "rt",   "regGVN", "regGVN2", "regFastGlue", "regFinishP", "regRes", "cstr"};
    size_t at = 0;
    for (const char* name : order) {
        const size_t found = text.find(std::string(" ") + name + "=", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found + 1;
    }
    EXPECT_NE(text.find("\n\t<Piece posx=\""), std::string::npos) << "a tab indents the pieces";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    int k = 0;
    for (pugi::xml_node n : doc.child("Save").children("Piece")) {
        // Piece elements appear in grid order, so the k-th element is compared with grid[k].
        const Piece* p = a->grid[k++];
        // Reading the position as a double and narrowing it to float must give back the exact
        // stored value.
        EXPECT_EQ(static_cast<float>(n.attribute("posx").as_double()), p->GetPosX());
        EXPECT_EQ(n.attribute("trt").as_int(), p->quarterTurns);
        // Every Piece element starts with posx and ends with BK.
        EXPECT_STREQ(n.first_attribute().name(), "posx");
        EXPECT_STREQ(n.last_attribute().name(), "BK");
    }
    EXPECT_EQ(k, 12);
    EXPECT_EQ(doc.child("Save").attribute("regRes").as_int(), kResolution);
}

TEST_F(State, OnlyAResumableBoardIsWritten) {
    Board* fresh = CutBoard();  // no join yet
    // A board with no join yet is not written.
    EXPECT_FALSE(fresh->SavePuzzleState(player.c_str(), kResolution));
    Board* won = CutBoard();
    Play();
    // Once the completion run is Running, the save is refused as well.
    won->winRun = jigsaw::GlowRun::Running;  // the completion run has begun
    EXPECT_FALSE(won->SavePuzzleState(player.c_str(), kResolution));
    // Neither refused attempt left any file in the player folder.
    EXPECT_TRUE(std::filesystem::is_empty(player));
}

using testsupport::ReadOnlyFolder;

TEST_F(State, AFailedSaveIsReportedAndKeepsTheOldFile) {
    Board* a = CutBoard();
    Play();
    ASSERT_TRUE(a->SavePuzzleState(player.c_str(), kResolution));
    const std::string file = a->SaveFile().LastSaveFile(), before = ReadFile(file);
    auto b = std::make_unique<Board>();
    ASSERT_TRUE(b->LoadPuzzleState(file.c_str(), nullptr, kResolution));
    // The score changes so that b's overwrite would actually alter the file.
    b->Stats().score += 5;
    {
        // The read-only period lasts for this block; the checks after it run once the guard is
        // gone.
        ReadOnlyFolder guard(player);
        // The saves run where the folder's bits hold even when the suite runs as root.
        const std::string saved = testsupport::InChildAsOrdinaryUser([&] {
                                      return std::string{b->SavePuzzleState(player.c_str(), kResolution) ? 'y' : 'n',
                                                         a->SavePuzzleState(player.c_str(), kResolution) ? 'y' : 'n'};
                                  }).value_or("??");
        EXPECT_EQ(saved[0], 'n') << "overwriting its own file";
        EXPECT_EQ(saved[1], 'n') << "a new file";
    }
    // The failed overwrite left the old contents byte for byte.
    EXPECT_EQ(ReadFile(file), before);
    int entries = 0;
    // Only the original file remains, so the failed writes left nothing behind.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(player)) ++entries;
    EXPECT_EQ(entries, 1) << "no stray temporary file";
}

TEST_F(State, HostileFilesAreRefusedOrClamped) {
    const std::string base = ReadFile(SavedBoard());
    // Parses the clean save, applies one change to the Save root and prints it again with tab
    // indents, so every case differs from the same base by its own edit.
    auto edit = [&](std::function<void(pugi::xml_node)> change) {
        pugi::xml_document doc;
        doc.load_string(base.c_str());
        change(doc.child("Save"));
        std::ostringstream out;
        doc.save(out, "\t");
        return out.str();
    };
    auto setRoot = [&](const char* name, const char* value) {
        return edit([=](pugi::xml_node s) { s.attribute(name).set_value(value); });
    };
    auto setPiece = [&](const char* name, const char* value) {
        return edit([=](pugi::xml_node s) { s.child("Piece").attribute(name).set_value(value); });
    };
    struct Case {
        const char* what;
        // The rule in `accepted`: false means the load must be refused.
        std::string content;  // empty with `folder`: a folder named 1.pzl
        bool folder;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"Min 0", setRoot("Min", "0"), false, false},
        {"Min 1000000", setRoot("Min", "1000000"), false, false},
        {"trt 2000000000", setPiece("trt", "2000000000"), false, false},
        {"trt -1", setPiece("trt", "-1"), false, false},
        {"a group of -3", setPiece("nstr", "-3"), false, false},
        {"a position nan", setPiece("posx", "nan"), false, false},
        {"a position far away", setPiece("posy", "1e30"), false, false},
        {"pack ../x", setRoot("ImgPkAdr", "../x"), false, false},
        {"a pack of another game", setRoot("ImgPkAdr", "/tmp/DATA/low"), false, false},
        {"picture ../pic.png", setRoot("ImgAdr", "../pic.png"), false, false},
        {"no picture", setRoot("ImgAdr", ""), false, false},
        {"small picture in a folder", setRoot("ImgSmAdr", "a/b.png"), false, false},
        {"no root element", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", false, false},
        {"another root", "<Load Min=\"3\"/>", false, false},
        {"not XML", "\x01\x02garbage<<", false, false},
        {"an empty file", "", false, false},
        {"a folder named 1.pzl", "", true, false},
        {"cstr below the largest group", setRoot("cstr", "0"), false, true},
        {"counts that lie", edit([](pugi::xml_node s) {
             // These four counters get values that disagree with the pieces. The load accepts
             // them, and the checks below expect counts consistent with the pieces.
             s.attribute("regF").set_value(1);
             s.attribute("regBr").set_value(-7);
             s.attribute("regCg").set_value(999);
             s.attribute("regFinishP").set_value(2000000000);
         }),
         false, true},
        {"clocks nan and negative", edit([](pugi::xml_node s) {
             // NaN and negative clocks and a negative score are accepted; the checks below expect
             // each to read 0 or more.
             s.attribute("regT").set_value("nan");
             s.attribute("regTa").set_value("-5");
             s.attribute("regSc").set_value(-40);
         }),
         false, true},
        {"everything joined already", edit([](pugi::xml_node s) {
             // Every piece in one group leaves nothing to play, so the file is refused.
             for (pugi::xml_node p : s.children("Piece")) p.attribute("nstr").set_value(1);
         }),
         false, false},
        {"more trays than a puzzle can have", edit([](pugi::xml_node s) {
             // kMost + 1 trays, one past the limit.
             for (int i = 0; i <= jigsaw::Trays::kMost; ++i) AddTray(s, "t", "");
         }),
         false, false},
        {"a piece in two trays", edit([](pugi::xml_node s) {
             // Cut number 2 is listed in both trays.
             AddTray(s, "a", "1 2");
             AddTray(s, "b", "2");
         }),
         false, false},
        {"a huge tray name", edit([](pugi::xml_node s) { AddTray(s, std::string(100000, 'n').c_str(), "1"); }), false,
         false},
        {"a tray piece past the cut", edit([](pugi::xml_node s) {
             // Even with a Piece element for it, cut number 12 lies past the cut's 0 to 11, so the
             // tray is refused.
             s.append_copy(s.child("Piece"));  // the file lists 13 pieces, the cut makes 12
             AddTray(s, "a", "12");
         }),
         false, false},
        {"a tray of its own", edit([](pugi::xml_node s) { AddTray(s, "Небо", "0 11"); }), false, true},
    };
    // The player's name for the first save is reused here, in a separate folder.
    const std::string file = work / "hostile/1.pzl";
    for (const Case& c : cases) {
        // Clears what the previous case left, including a folder named 1.pzl.
        testsupport::RemoveInsideTemp(work / "hostile");
        // In the folder case, 1.pzl itself is created as a directory; otherwise only its parent is
        // created and the case's text is written.
        std::filesystem::create_directories(c.folder ? file : work / "hostile");
        if (!c.folder) WriteFile(file, c.content);
        auto b = std::make_unique<Board>();
        const bool loaded = b->LoadPuzzleState(file.c_str(), nullptr, kResolution);
        EXPECT_EQ(loaded, c.accepted) << c.what;
        // Loading never deletes the file, whether it is accepted or refused.
        EXPECT_TRUE(std::filesystem::exists(file)) << c.what << ": the file stays";
        if (!loaded) {
            // A refused load leaves no pieces, is not Playing and has no save file name.
            EXPECT_TRUE(b->Stack().empty()) << c.what << ": nothing is cut";
            EXPECT_NE(b->state, jigsaw::BoardPhase::Playing) << c.what;
            EXPECT_TRUE(b->SaveFile().Name().empty()) << c.what;
            continue;
        }
        // For accepted files, counts are recomputed from the pieces and checked against the stats.
        // fragmentsLeft must equal loose pieces plus distinct groups, and joins must be 12 -
        // fragmentsLeft. After Play, two groups of 2 and 8 loose pieces give 10 fragments and 2
        // joins.
        int largest = 0, loose = 0;
        std::set<int> groups;
        for (const Piece* p : b->grid) {
            largest = std::max(largest, p->groupNumber);
            if (p->groupNumber) groups.insert(p->groupNumber);
            else ++loose;
        }
        EXPECT_GE(b->lastGroupNumber, largest) << c.what;
        EXPECT_EQ(b->Stats().fragmentsLeft, loose + static_cast<int>(groups.size())) << c.what;
        EXPECT_EQ(b->Stats().joins, 12 - b->Stats().fragmentsLeft) << c.what;
        // The played board's edge is incomplete, so at least 2 edge joins must remain.
        EXPECT_GE(b->Stats().edgeJoinsLeft, 2) << c.what << ": the edge is not complete";
        EXPECT_EQ(b->Stats().edgeGroupPieces, 0) << c.what;
        EXPECT_GE(b->Stats().sinceLastJoin, 0.0f) << c.what;
        EXPECT_GE(b->Stats().elapsed, 0.0f) << c.what;
        EXPECT_GE(b->Stats().score, 0) << c.what;
    }
}

// The resolution notice as a script: the answers it gives, one per frame.
class ScriptedNotice : public jigsaw::BoardWindow {
public:
    // Construction and destruction move a counter owned by the test, which can then see whether
    // the board deleted its notice.
    ScriptedNotice(std::vector<int> answers, int* alive) : answers_(std::move(answers)), alive_(alive) { ++*alive_; }
    ~ScriptedNotice() override { --*alive_; }
    // Hands out the scripted answers one per call and returns 0 once they run out.
    int Update() override {
        const int a = next_ < answers_.size() ? answers_[next_] : 0;
        ++next_;
        return a;
    }
    // Draws nothing; only Update's answers matter.
    int Render() override { return 0; }

private:
    std::vector<int> answers_;
    size_t next_ = 0;
    int* alive_;
};

// A save of a fixed size is laid on its own table at any screen; one whose screen is no size this
// game knows (an older version's on another desktop) asks first.
TEST_F(State, AnUnknownScreenAsksFirstAndLeavingEndsThePuzzle) {
    const std::string file = SavedBoard();
    std::string text = ReadFile(file);
    const std::string known = "regRes=\"" + std::to_string(kResolution) + "\"";
    ASSERT_NE(text.find(known), std::string::npos);
    // The recorded resolution is swapped for one the game does not know, and the result is written
    // as a second file beside the first.
    text.replace(text.find(known), known.size(), "regRes=\"12345\"");
    const std::string unknown = work / "player/unknown.pzl";
    WriteFile(unknown, text);
    // file and resolution go to the load; answers feed the notice; lastCode is what the final
    // frame must return; asked says whether a notice must exist right after loading.
    struct Case {
        const std::string& file;
        int resolution;
        std::vector<int> answers;
        int lastCode;
        bool asked;
    } cases[] = {
        {file, kResolution, {}, 0, false},
        {file, kResolution + 1, {}, 0, false},
        {unknown, kResolution + 1, {0, 0, 1}, 0, true},
        {unknown, kResolution + 1, {0, -1}, -8, true},
    };
    for (const Case& c : cases) {
        int alive = 0;
        board = std::make_unique<Board>();
        // The hook builds a notice from this case's answers and ties it to the counter.
        board->hooks.resolutionNotice = [&] { return new ScriptedNotice(c.answers, &alive); };
        ASSERT_TRUE(board->LoadPuzzleState(c.file.c_str(), nullptr, c.resolution));
        // A known resolution loads without asking, even when the screen passed differs by one.
        EXPECT_EQ(board->resolutionNotice != nullptr, c.asked);
        const float played = board->Stats().elapsed;
        int code = 0;
        // One frame per scripted answer. The clock must hold on every frame but the last, the one
        // on which the notice is answered.
        for (size_t i = 0; i < c.answers.size(); ++i) {
            code = Frame();
            if (i + 1 < c.answers.size()) {
                EXPECT_EQ(board->Stats().elapsed, played) << "the clocks stand still while it asks";
            }
        }
        // Answering 1 after two 0s leaves the final frame returning 0; answering -1 makes it
        // return -8. Cases with no answers run no frame and keep 0.
        EXPECT_EQ(code, c.lastCode);
        // In every case the notice is gone afterwards and no notice object is still alive.
        EXPECT_EQ(board->resolutionNotice, nullptr);
        EXPECT_EQ(alive, 0) << "the answered notice is deleted";
    }
}

TEST_F(State, ACompleteEdgeComesBackLockedAndCentred) {
    const std::string base = ReadFile(SavedBoard());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(base.c_str()));
    int k = 0;
    for (pugi::xml_node n : doc.child("Save").children("Piece")) {
        // Cut numbers 5 and 6 are (1, 1) and (2, 1): 1 + 1*4 and 2 + 1*4. The other ten get group
        // 7 and are laid 100 apart from (150, 120); for example, k = 11 sits at (450, 320). Every
        // piece is unturned and its BK is zeroed.
        const bool edge = k != 5 && k != 6;  // (1, 1) and (2, 1) are the inner pieces of 4 x 3
        n.attribute("nstr").set_value(edge ? 7 : 0);
        if (edge) {  // joined where the game left it, off centre
            n.attribute("posx").set_value(150 + 100 * (k % 4));
            n.attribute("posy").set_value(120 + 100 * (k / 4));
        }
        n.attribute("trt").set_value(0);
        n.attribute("BK").set_value(0);
        ++k;
    }
    const std::string file = work / "edge.pzl";
    doc.save_file(file.c_str());
    board = std::make_unique<Board>();
    ASSERT_TRUE(board->LoadPuzzleState(file.c_str(), nullptr, kResolution));
    EXPECT_EQ(board->Stats().edgeJoinsLeft, 1);
    // All ten edge pieces count as the edge group, and the ring run is already Over, so loading
    // does not replay it.
    EXPECT_EQ(board->Stats().edgeGroupPieces, 10);
    EXPECT_EQ(board->ringRun, jigsaw::GlowRun::Over) << "no edge-completion run again";
    EXPECT_TRUE(board->EdgeGroupPlaced());
    // The ten highest stack indexes, the end of Stack(), all belong to group 7.
    for (size_t i = board->Stack().size() - 10; i < board->Stack().size(); ++i)
        EXPECT_EQ(board->Stack()[i]->groupNumber, 7) << "the frame lies at the bottom";
    for (int i = 0; i < 30; ++i) {
        Frame();
        board->Render();  // the alignment pass lays the members of a group cell by cell
    }
    // Each ring piece must end within 1 of a cell grid that centres the 400 x 300 picture on (512,
    // 384). For (0, 0), x = int(cw / 2 + 312) and y = int(ch / 2 + 234); each further column adds
    // cw, each further row ch.
    const int cw = GridPiece(0, 0)->cellW, ch = GridPiece(0, 0)->cellH;
    for (const Piece* p : board->ring) {
        EXPECT_NEAR(p->GetPosX(), static_cast<int>(cw / 2.0f + 512 - 200) + cw * p->col, 1.0)
            << p->col << "," << p->row;
        EXPECT_NEAR(p->GetPosY(), static_cast<int>(ch / 2.0f + 384 - 150) + ch * p->row, 1.0)
            << p->col << "," << p->row;
    }
}

// Every counter a save holds is bounded by what the puzzle can reach, or the file is refused; the
// counters then run on without ever passing their bounds, so the next save of the puzzle loads.
TEST_F(State, SavedCountersAreBoundedAndRunOnWithinTheirBounds) {
    const std::string base = ReadFile(SavedBoard());
    // The most score and bonus a save may hold.
    constexpr int kMax = jigsaw::JoinStats::kMaxScore;
    // Sets one attribute on the Save root, or on the third Piece element when `piece` is true. The
    // value is a long long so that numbers past int range can be written.
    auto edit = [&](const char* name, long long value, bool piece) {
        pugi::xml_document doc;
        doc.load_string(base.c_str());
        // The piece is (2, 0), which the play left loose: a group number of its own changes no count.
        pugi::xml_node n = doc.child("Save");
        // The third Piece element is cut number 2, that is (2, 0).
        if (piece) n = n.child("Piece").next_sibling("Piece").next_sibling("Piece");
        n.attribute(name).set_value(value);
        std::ostringstream out;
        doc.save(out, "\t");
        return out.str();
    };
    struct Case {
        const char* name;
        bool piece;
        long long value;
        bool accepted;
    } cases[] = {
        {"cstr", false, 12, true},  // the piece count of 4 x 3
        {"cstr", false, 13, false},
        {"cstr", false, 2147483647, false},
        {"nstr", true, 12, true},
        {"nstr", true, 13, false},
        {"nstr", true, 99999999999, false},
        {"regFastGlue", false, 2, true},  // the two joins the pieces show
        {"regFastGlue", false, 3, false},
        {"regSc", false, kMax, true},
        {"regSc", false, kMax + 1LL, false},
        {"regSc", false, 2147483647, false},
        {"regPf", false, kMax, true},
        {"regPf", false, kMax + 1LL, false},
        {"regH", false, jigsaw::JoinStats::kMaxHints, true},
        {"regH", false, jigsaw::JoinStats::kMaxHints + 1LL, false},
        {"regH", false, -3, true},  // reads as 0
    };
    const std::string file = work / "counters.pzl";
    for (const Case& c : cases) {
        WriteFile(file, edit(c.name, c.value, c.piece));
        auto b = std::make_unique<Board>();
        EXPECT_EQ(b->LoadPuzzleState(file.c_str(), nullptr, kResolution), c.accepted) << c.name << " = " << c.value;
        // A refused load leaves no pieces behind.
        if (!c.accepted) {
            EXPECT_TRUE(b->Stack().empty()) << c.name;
        }
    }

    // At their bounds, with the shortest time a float holds since the last join: the next joins
    // keep the score and the bonus at the maximum and the group numbers within the pieces.
    pugi::xml_document doc;
    doc.load_string(base.c_str());
    pugi::xml_node save = doc.child("Save");
    save.attribute("regSc").set_value(kMax);
    save.attribute("regPf").set_value(kMax);
    save.attribute("regT").set_value("1e-45");
    // 12 is the highest group counter the table above accepts.
    save.attribute("cstr").set_value(12);
    doc.save_file(file.c_str());
    board = std::make_unique<Board>();
    ASSERT_TRUE(board->LoadPuzzleState(file.c_str(), nullptr, kResolution));
    const int joins = board->Stats().joins;
    // Joins (2, 0) to the right of (1, 0) and (1, 2) below (1, 1). The frames let both settle, and
    // the join count must rise by exactly 2.
    DragPiece(GridPiece(2, 0), GridPiece(1, 0)->GetPosX() + 100, GridPiece(1, 0)->GetPosY() + 2);
    DragPiece(GridPiece(1, 2), GridPiece(1, 1)->GetPosX(), GridPiece(1, 1)->GetPosY() + 100);
    for (int i = 0; i < 60; ++i) Frame();
    ASSERT_EQ(board->Stats().joins, joins + 2) << "both drags joined";
    EXPECT_EQ(board->Stats().score, kMax);
    EXPECT_EQ(board->Stats().bonus, kMax);
    // A join in the same instant as the last: the speed factor is infinite, the counters stay.
    board->Stats().sinceLastJoin = 1e-45f;
    board->ScoreJoin(OrderIndex(GridPiece(0, 1)), OrderIndex(GridPiece(0, 2)));
    EXPECT_EQ(board->Stats().score, kMax);
    EXPECT_EQ(board->Stats().bonus, kMax);
    // Starting from a counter of 12, the two new groups still got distinct numbers, and no number
    // passed the piece count.
    EXPECT_LE(board->lastGroupNumber, 12);
    EXPECT_NE(GridPiece(2, 0)->groupNumber, GridPiece(1, 2)->groupNumber)
        << "the two new groups got numbers of their own";
    for (const Piece* p : board->grid) EXPECT_LE(p->groupNumber, 12);
    // The board saved at these bounds must load again.
    ASSERT_TRUE(board->SavePuzzleState(player.c_str(), kResolution));
    auto again = std::make_unique<Board>();
    EXPECT_TRUE(again->LoadPuzzleState(board->SaveFile().LastSaveFile().c_str(), nullptr, kResolution));
}

}  // namespace
}  // namespace boardtest
