// Trays: the colour clusters and names a sort makes, pieces moving between trays and the table,
// and trays in a save, hostile ones refused.
#include "game/board/ColourClusters.h"
#include "game/board/TrayFile.h"
#include "game/board/Trays.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using jigsaw::ColourFamily;
using jigsaw::Rgb;
using jigsaw::Trays;

// Names a family by its enum number, so a tray's name shows which family it was given.
std::string FamilyName(ColourFamily f) { return "family" + std::to_string(static_cast<int>(f)); }

// Four flat bands of a picture, as the pieces' average colours: 4 x 5 pieces each, with a little
// noise as a photo's bands would have.
std::vector<Rgb> FourBands() {
    const Rgb bands[] = {{200, 30, 30}, {30, 160, 40}, {30, 50, 210}, {240, 220, 40}};
    std::vector<Rgb> out;
    // Each band adds noise of i % 5, i % 3 and i % 4 to its channels over 20 pieces, so pieces
    // within a band differ slightly while the bands stay far apart; pieces 0 to 19 are band 0, 20
    // to 39 band 1, and so on.
    for (const Rgb& b : bands)
        for (int i = 0; i < 20; ++i)
            out.push_back({static_cast<std::uint8_t>(b.r + i % 5), static_cast<std::uint8_t>(b.g + i % 3),
                           static_cast<std::uint8_t>(b.b + i % 4)});
    return out;
}

TEST(ColourClusters, FourBandsMakeFourClustersOfOneBandEach) {
    const std::vector<Rgb> colours = FourBands();
    // The test needs only that each band's 20 pieces share a cluster and that the four bands use
    // four different ones, not which number each band gets.
    const jigsaw::ColourClusters c = jigsaw::ClusterColours(colours, 4);
    ASSERT_EQ(c.centres.size(), 4u);
    std::set<int> seen;
    for (int band = 0; band < 4; ++band) {
        // The cluster of a band's first piece, band * 20, is the one every piece of that band must
        // match.
        const int k = c.clusterOf[static_cast<std::size_t>(band * 20)];
        for (int i = 0; i < 20; ++i) EXPECT_EQ(c.clusterOf[static_cast<std::size_t>(band * 20 + i)], k) << band;
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(ColourClusters, NeverMoreClustersThanColoursNorEmptyOnes) {
    const std::vector<Rgb> two = {{10, 10, 10}, {10, 10, 10}, {250, 250, 250}};
    // Asking for 8 clusters from only two distinct colours yields just two, and none is empty.
    const jigsaw::ColourClusters c = jigsaw::ClusterColours(two, 8);
    ASSERT_EQ(c.centres.size(), 2u);
    // The two dark pieces make the larger cluster, so it is numbered 0 and the single light one 1.
    EXPECT_EQ(c.clusterOf, (std::vector<int>{0, 0, 1}));  // largest first
    // No colours give no centres, and asking for zero clusters gives no assignments at all.
    EXPECT_TRUE(jigsaw::ClusterColours({}, 4).centres.empty());
    EXPECT_TRUE(jigsaw::ClusterColours(two, 0).clusterOf.empty());
}

TEST(ColourClusters, FamiliesAreWhatAPlayerWouldCallThem) {
    const struct {
        Rgb colour;
        ColourFamily family;
    } cases[] = {
        {{0, 0, 0}, ColourFamily::Black},          {{20, 24, 30}, ColourFamily::Black},
        {{128, 128, 128}, ColourFamily::Grey},     {{255, 255, 255}, ColourFamily::White},
        {{220, 20, 20}, ColourFamily::Red},        {{255, 140, 0}, ColourFamily::Orange},
        {{250, 220, 30}, ColourFamily::Yellow},    {{30, 160, 40}, ColourFamily::Green},
        {{64, 224, 208}, ColourFamily::Turquoise}, {{30, 50, 210}, ColourFamily::Blue},
        {{128, 0, 128}, ColourFamily::Purple},     {{255, 182, 193}, ColourFamily::Pink},
        {{139, 69, 19}, ColourFamily::Brown},
    };
    // FamilyOf takes an Oklab colour, so each sRGB case is converted first; the message prints the
    // channels as ints because uint8_t would print as characters.
    for (const auto& c : cases)
        EXPECT_EQ(jigsaw::FamilyOf(jigsaw::ToOklab(c.colour)), c.family)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
}

TEST(Trays, PiecesMoveBetweenTraysAndTheTableAndRemovalRenumbers) {
    Trays t;
    // Make returns each tray's index in the order of creation: 0, 1, 2.
    const int a = t.Make("Edges"), b = t.Make("Sky"), c = t.Make("Sea");
    t.Put(a, std::vector<int>{1, 2, 3});
    // A piece lives in at most one tray, so putting 3 into b takes it out of a.
    t.Put(b, std::vector<int>{3, 4});  // 3 leaves a
    t.Put(c, std::vector<int>{9});
    EXPECT_EQ(t[a].pieces, (std::vector<int>{1, 2}));
    EXPECT_EQ(t[b].pieces, (std::vector<int>{3, 4}));
    EXPECT_EQ(t.TrayOf(3), b);
    // LastUsed follows Put: c was the last tray to take a piece.
    EXPECT_EQ(t.LastUsed(), c);
    // TakeOut returns whether the piece was in any tray, so a second call on 4 gives false.
    EXPECT_TRUE(t.TakeOut(4));
    EXPECT_FALSE(t.TakeOut(4));
    EXPECT_EQ(t.TrayOf(4), -1);
    // Remove returns the tray's pieces and shifts every later tray down one index, so b becomes 0
    // and c becomes 1.
    EXPECT_EQ(t.Remove(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.TrayOf(3), 0);
    EXPECT_EQ(t.TrayOf(9), 1);
    EXPECT_EQ(t.LastUsed(), 1) << "the last used tray follows its renumbering";
    EXPECT_EQ(t.TrayOf(1), -1);
    // Empty hands back the pieces but keeps the tray itself, so Count stays at 2.
    EXPECT_EQ(t.Empty(1), (std::vector<int>{9}));
    EXPECT_EQ(t.Count(), 2);
}

TEST(Trays, AtMostSixtyFourAndNamesMadeFit) {
    Trays t;
    // Indices run from 0 to kMost - 1, and one more Make fails with -1.
    for (int i = 0; i < Trays::kMost; ++i) ASSERT_EQ(t.Make("t"), i);
    EXPECT_EQ(t.Make("one too many"), -1);

    const struct {
        std::string typed, fit;
    } names[] = {
        {"  Sky  ", "Sky"},
        {"Sea\n\tblue", "Seablue"},
        {"Bad\xff\xfe bytes", "Bad bytes"},
        {"Небо", "Небо"},
        {std::string(100, 'x'), std::string(64, 'x')},
    };
    // FitName trims outer spaces, drops control characters and invalid UTF-8 bytes, keeps valid
    // multibyte text and cuts the name to 64 characters.
    for (const auto& n : names) EXPECT_EQ(Trays::FitName(n.typed), n.fit) << n.typed;
    std::string cyrillic;
    for (int i = 0; i < 70; ++i) cyrillic += "ж";
    // The cut counts characters, so it stops between two-byte letters and never inside one.
    EXPECT_EQ(Trays::FitName(cyrillic).size(), 128u) << "64 characters of two bytes each";
    EXPECT_TRUE(Trays::NameFits(Trays::FitName(cyrillic)));
    // NameFits only checks: the raw 70-letter name fails and the fitted one passes.
    EXPECT_FALSE(Trays::NameFits(cyrillic));
}

TEST(Trays, SortByColourFillsNamedTraysAndTheNextCommandPutsThemBack) {
    const std::vector<Rgb> colours = FourBands();
    Trays t;
    // A tray made before the sort, holding piece 0, must come through both the sort and its undo
    // untouched.
    const int kept = t.Make("Edges");
    t.Put(kept, std::vector<int>{0});
    std::vector<int> loose;
    for (int p = 1; p < 80; ++p) loose.push_back(p);
    // Only pieces 1 to 79 are passed as loose, while the colours vector still covers all 80 and is
    // indexed by piece number.
    ASSERT_EQ(t.SortByColour(loose, colours, 4, FamilyName), 4);
    ASSERT_EQ(t.Count(), 5);
    std::set<std::string> names;
    // The new trays come after the kept one at indices 1 to 4, each holding pieces of a single
    // band, p / 20.
    for (int i = 1; i < 5; ++i) {
        names.insert(t[i].name);
        const int band = t[i].pieces.front() / 20;
        for (const int p : t[i].pieces) EXPECT_EQ(p / 20, band) << t[i].name;
    }
    EXPECT_EQ(names, (std::set<std::string>{FamilyName(ColourFamily::Red), FamilyName(ColourFamily::Green),
                                            FamilyName(ColourFamily::Blue), FamilyName(ColourFamily::Yellow)}));
    // Undo returns every piece the sort placed, in no promised order, so the list is sorted before
    // it is compared with loose.
    std::vector<int> back = t.UndoLastSort();
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, loose);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t[0].pieces, (std::vector<int>{0}));
    EXPECT_TRUE(t.UndoLastSort().empty()) << "only the last command is undone";
}

TEST(Trays, OneFamilyTwiceIsNumbered) {
    // Two shades that both read as blue, split into two clusters, give two trays of the same
    // family.
    const std::vector<Rgb> blues = {{20, 40, 200}, {20, 40, 200}, {80, 120, 250}, {80, 120, 250}};
    Trays t;
    ASSERT_EQ(t.SortByColour(std::vector<int>{0, 1, 2, 3}, blues, 2, FamilyName), 2);
    EXPECT_EQ(t[0].name, FamilyName(ColourFamily::Blue));
    // The second tray of a family gets " 2" after its name so the two stay apart.
    EXPECT_EQ(t[1].name, FamilyName(ColourFamily::Blue) + " 2");
}

// Parses the text as a save and returns its root element, failing the test if the XML does not
// parse.
pugi::xml_node SaveRoot(pugi::xml_document& doc, const char* text) {
    EXPECT_TRUE(doc.load_string(text));
    return doc.document_element();
}

TEST(TrayFile, RoundTripAndOldSavesHaveNone) {
    Trays t;
    // Cyrillic letters and XML-special characters in the names check that writing escapes them and
    // reading restores them.
    const int a = t.Make("Небо"), b = t.Make("Edges & <corners>");
    // A floating place with fractional coordinates, together with folded, zoom and scroll, checks
    // that every stored field comes back exactly.
    t[a].place = {jigsaw::TrayPlace::Dock::Floating, 0.25f, 0.5f, 0.2f, 0.3f};
    t[a].folded = true;
    t[a].zoom = 1.5f;
    t[a].scroll = 3.0f;
    t.Put(a, std::vector<int>{5, 2, 7});
    t.Put(b, std::vector<int>{0});
    pugi::xml_document doc;
    WriteTrays(doc.append_child("Save"), t);

    Trays back;
    std::string why;
    // 8 is the piece count, so piece numbers 0 to 7 are valid; why receives the reason for any
    // failure.
    ASSERT_TRUE(jigsaw::ReadTrays(doc.document_element(), 8, back, why)) << why;
    ASSERT_EQ(back.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].name, t[i].name);
        EXPECT_EQ(back[i].place, t[i].place);
        EXPECT_EQ(back[i].folded, t[i].folded);
        EXPECT_EQ(back[i].zoom, t[i].zoom);
        EXPECT_EQ(back[i].scroll, t[i].scroll);
        EXPECT_EQ(back[i].pieces, t[i].pieces);
    }
    EXPECT_EQ(back.TrayOf(7), 0);
    // After reading, LastUsed is -1 even though the written set had a last-used tray.
    EXPECT_EQ(back.LastUsed(), -1);

    pugi::xml_document old;
    Trays none;
    none.Make("left over");
    // A save with no Tray elements reads as a success and replaces the current trays with none, so
    // the left-over tray is gone.
    EXPECT_TRUE(jigsaw::ReadTrays(SaveRoot(old, "<Save Min='4'><Piece/></Save>"), 8, none, why));
    EXPECT_EQ(none.Count(), 0);
}

TEST(TrayFile, HostileTraysAreRefusedAndLeaveTheTraysAsTheyWere) {
    // A valid set of place attributes, shared by the cases that break something else.
    const std::string ok = "Dock='right' X='0' Y='0' W='0.2' H='0.5' Zoom='1' Scroll='0'";
    std::string tooMany = "<Save>";
    // i runs up to kMost inclusive, which makes kMost + 1 trays, one past the limit.
    for (int i = 0; i <= Trays::kMost; ++i) tooMany += "<Tray Name='t' " + ok + " Pieces=''/>";
    tooMany += "</Save>";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"too many trays", tooMany},
        {"a piece twice in one tray", "<Save><Tray Name='a' " + ok + " Pieces='1 1'/></Save>"},
        {"a piece in two trays",
         "<Save><Tray Name='a' " + ok + " Pieces='1'/><Tray Name='b' " + ok + " Pieces='2 1'/></Save>"},
        {"a piece past the puzzle", "<Save><Tray Name='a' " + ok + " Pieces='8'/></Save>"},
        {"a negative piece", "<Save><Tray Name='a' " + ok + " Pieces='-1'/></Save>"},
        {"garbage in the pieces", "<Save><Tray Name='a' " + ok + " Pieces='1 x2'/></Save>"},
        {"a huge name", "<Save><Tray Name='" + std::string(65, 'n') + "' " + ok + " Pieces=''/></Save>"},
        {"a name with a line break", "<Save><Tray Name='a&#10;b' " + ok + " Pieces=''/></Save>"},
        {"bad bytes in the name", "<Save><Tray Name='a\xc3' " + ok + " Pieces=''/></Save>"},
        {"an unknown dock",
         "<Save><Tray Name='a' Dock='ceiling' X='0' Y='0' W='0.2' H='0.5' Zoom='1' Scroll='0'/></Save>"},
        {"no zoom", "<Save><Tray Name='a' Dock='left' X='0' Y='0' W='0.2' H='0.5' Scroll='0'/></Save>"},
        {"a zoom that is no number",
         "<Save><Tray Name='a' Dock='left' X='0' Y='0' W='0.2' H='0.5' Zoom='nan' Scroll='0'/></Save>"},
        {"a place far off",
         "<Save><Tray Name='a' Dock='left' X='1e30' Y='0' W='0.2' H='0.5' Zoom='1' Scroll='0'/></Save>"},
    };
    // Each case starts from one tray holding piece 3; a refused read must give a reason and leave
    // that tray and piece as they were, so no read is applied in part.
    for (const auto& c : cases) {
        pugi::xml_document doc;
        Trays t;
        t.Make("mine");
        t.Put(0, std::vector<int>{3});
        std::string why;
        EXPECT_FALSE(jigsaw::ReadTrays(SaveRoot(doc, c.text.c_str()), 8, t, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(t.Count(), 1) << c.what;
        EXPECT_EQ(t.TrayOf(3), 0) << c.what;
    }
}

}  // namespace
