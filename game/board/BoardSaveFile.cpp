// The saved state of an unfinished puzzle: one XML file per puzzle in the player's folder. The
// cut is not stored; the same picture and options cut the same pieces again, and the file puts
// them back where they lay.
#include "game/board/BoardSaveFile.h"

#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/BoardWindow.h"
#include "game/board/ScoreCounter.h"
#include "game/board/TrayFile.h"
#include "game/data/Config.h"
#include "game/data/PictureSource.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/SafeName.h"
#include "engine/core/XmlFile.h"
#include "engine/core/Files.h"
#include "engine/gui/Sprite.h"

#include <pugixml.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace jigsaw {

namespace {

// Pieces along the short side a state file may ask for: what the cut can make, with room for the
// largest counts the picture list offers.
constexpr int kLoadMinPieces = 3;
constexpr int kLoadMaxPieces = 50;
// Far beyond any screen; a position outside is damage, not a place on the table.
constexpr double kMaxCoordinate = 100000.0;

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// A member name inside a pack: no folders, no way up.
bool PlainMemberName(const std::string& name) { return name.size() <= 255 && engine::IsPlainName(name); }

bool PicturePack(const std::string& pack) {
    for (const char* own :
         {Resources().smallPicturesPack, Resources().mediumPicturesPack, Resources().largePicturesPack})
        if (own && *own && pack == own) return true;
    return false;
}

struct PieceState {
    float x = 0.0f, y = 0.0f;
    int quarterTurns = 0, group = 0, pocket = 0;
};

// What a state file holds once every value has passed its check.
struct StateFile {
    std::string img, smallImg, pack;
    int shortSidePieces = 0;
    float distortion = 0.0f;
    int edgeStyle = 0;
    bool turningAllowed = false;
    JoinStats stats;  // only the counts the file keeps; the others are worked out from the pieces
    int lastGroupNumber = 0, regRes = 0;
    std::string keptFrom;        // set only in a kept puzzle's file
    BoardSaveFile::Tools tools;  // a kept puzzle's tools; off in a numbered save
    std::vector<PieceState> pieces;
    // The part of the table in view; a file without it opens on the whole table.
    bool hasView = false;
    float viewScale = 1.0f, viewX = 0.0f, viewY = 0.0f;
    Trays trays;  // none in a file from before trays
    // The screen the table was laid for, where the file names it.
    engine::Point laid{0, 0};
};

float Seconds(const pugi::xml_node& n, const char* name) {
    const double v = n.attribute(name).as_double();
    return std::isfinite(v) && v > 0.0 && v < 1.0e9 ? static_cast<float>(v) : 0.0f;
}

// A counter of the file: below 0 reads as 0, above `most` is damage.
bool Count(const pugi::xml_node& n, const char* name, long long most, int& out, std::string& why) {
    const long long v = std::max(0LL, n.attribute(name).as_llong());
    if (v > most) {
        why = std::string(name) + " is beyond what a puzzle can reach";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// The pieces' places, turns, groups and pockets, in the cut's order.
bool ReadPieces(const pugi::xml_node& root, std::vector<PieceState>& pieces, std::string& why) {
    for (pugi::xml_node n = root.child("Piece"); n; n = n.next_sibling("Piece")) {
        PieceState p;
        const double x = n.attribute("posx").as_double(), y = n.attribute("posy").as_double();
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) {
            why = "a piece lies nowhere";
            return false;
        }
        p.x = static_cast<float>(x);
        p.y = static_cast<float>(y);
        p.quarterTurns = n.attribute("trt").as_int();
        const long long group = n.attribute("nstr").as_llong();
        p.group = group > INT_MAX ? INT_MAX : group < 0 ? -1 : static_cast<int>(group);
        p.pocket = n.attribute("BK").as_int() != 0 ? 1 : 0;
        if (p.quarterTurns < 0 || p.quarterTurns > 3 || p.group < 0) {
            why = "a piece has an impossible turn or group";
            return false;
        }
        pieces.push_back(p);
    }
    return true;
}

// Reads and checks the document; a refusal names its reason.
bool ReadState(const char* file, StateFile& s, std::string& why) {
    pugi::xml_document doc;
    std::string reason;
    if (!engine::LoadXmlFile(doc, file, pugi::parse_default, BoardSaveFile::Limits(), &reason)) {
        why = "not a readable document (" + reason + ")";
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root || std::string(root.name()) != "Save") {
        why = "no Save element";
        return false;
    }
    s.img = root.attribute("ImgAdr").as_string();
    s.smallImg = root.attribute("ImgSmAdr").as_string();
    s.pack = root.attribute("ImgPkAdr").as_string();
    // A player's own picture is named by the game's copy of it and lies in no pack.
    const bool ownPicture = PictureSource::IsOwn(s.img) && s.pack.empty();
    const bool packPicture = PlainMemberName(s.img) && PicturePack(s.pack);
    if ((!ownPicture && !packPicture) ||
        (!s.smallImg.empty() && !PlainMemberName(s.smallImg) && !PictureSource::IsOwn(s.smallImg))) {
        why = "the picture is no member of the game's picture packs";
        return false;
    }
    s.shortSidePieces = root.attribute("Min").as_int();
    if (s.shortSidePieces < kLoadMinPieces || s.shortSidePieces > kLoadMaxPieces) {
        why = "piece count out of range";
        return false;
    }
    s.distortion = static_cast<float>(std::clamp(root.attribute("distort").as_int(), 0, 100)) / 100.0f;
    s.edgeStyle = root.attribute("typeborder").as_bool() ? 1 : 0;
    s.turningAllowed = root.attribute("rt").as_bool();
    s.stats.sinceLastJoin = Seconds(root, "regT");
    s.stats.elapsed = Seconds(root, "regTa");
    // Group numbers and quick joins are bounded by the pieces once the picture is cut.
    constexpr long long kUnchecked = INT_MAX;
    if (!Count(root, "regH", JoinStats::kMaxHints, s.stats.hints, why) ||
        !Count(root, "regSc", JoinStats::kMaxScore, s.stats.score, why) ||
        !Count(root, "regPf", JoinStats::kMaxScore, s.stats.bonus, why) ||
        !Count(root, "regFastGlue", kUnchecked, s.stats.quickJoins, why) ||
        !Count(root, "cstr", kUnchecked, s.lastGroupNumber, why))
        return false;
    s.regRes = root.attribute("regRes").as_int();
    {
        const int w = root.attribute("laidW").as_int(), h = root.attribute("laidH").as_int();
        // A size no window has is ignored: the file is placed as one without it.
        if (w >= 320 && h >= 240 && w <= 16384 && h <= 16384) s.laid = {w, h};
    }
    s.stats.pocketUsed = root.attribute("regGVN").as_int() != 0;
    s.stats.sortUsed = root.attribute("regGVN2").as_int() != 0;
    s.keptFrom = root.attribute("keptFrom").as_string();
    if (!s.keptFrom.empty()) {
        s.tools.guidePicture = root.attribute("frame").as_bool();
        s.tools.floatingPicture = root.attribute("fly").as_bool();
        s.tools.edgeOnly = root.attribute("borderOnly").as_bool();
    }
    if (root.attribute("viewScale")) {
        const double vs = root.attribute("viewScale").as_double(), vx = root.attribute("viewX").as_double(),
                     vy = root.attribute("viewY").as_double();
        // The view is a convenience: a damaged one opens the whole table rather than refusing the save.
        if (std::isfinite(vs) && vs > 0.0 && vs < 100.0 && std::isfinite(vx) && std::isfinite(vy) &&
            std::abs(vx) <= kMaxCoordinate && std::abs(vy) <= kMaxCoordinate) {
            s.hasView = true;
            s.viewScale = static_cast<float>(vs);
            s.viewX = static_cast<float>(vx);
            s.viewY = static_cast<float>(vy);
        }
    }
    return ReadPieces(root, s.pieces, why) && ReadTrays(root, static_cast<int>(s.pieces.size()), s.trays, why);
}

// Whether the file's numbers fit the pieces the cut made: group numbers never pass the piece
// count (see Board::NewGroupNumber), trays hold only pieces that exist.
bool FitsTheCut(const StateFile& s, int pieces, std::string& why) {
    const bool groupsInRange =
        std::all_of(s.pieces.begin(), s.pieces.end(), [pieces](const PieceState& p) { return p.group <= pieces; });
    if (!groupsInRange || s.lastGroupNumber > pieces) {
        why = "a group number is beyond the " + std::to_string(pieces) + " pieces";
        return false;
    }
    for (const Tray& t : s.trays.All())
        if (std::any_of(t.pieces.begin(), t.pieces.end(), [pieces](int p) { return p >= pieces; })) {
            why = "a tray holds a piece the cut did not make";
            return false;
        }
    return true;
}

void PlacePieces(const std::vector<Piece*>& grid, const std::vector<PieceState>& pieces) {
    const std::size_t n = std::min(pieces.size(), grid.size());
    for (std::size_t k = 0; k < n; ++k) {
        Piece* p = grid[k];
        const PieceState& ps = pieces[k];
        p->SetPos(ps.x, ps.y);
        p->flightVelocity = engine::Point(0, 0);
        p->quarterTurns = ps.quarterTurns;
        p->TurnOutlineToRotation();
        if (p->sprite) p->sprite->angle = static_cast<float>(ps.quarterTurns) * 1.5707964f;
        p->groupNumber = ps.group;
        p->inPocket = ps.pocket;
    }
}

// Counts that follow from the pieces are taken from them, not from the file; the file's own
// counts must agree with them. `largest` is the largest group number a piece has.
bool TakeStats(const std::vector<Piece*>& grid, int edgeGroup, const StateFile& s, JoinStats& stats, int& largest,
               std::string& why) {
    std::set<int> groups, edgeGroups;
    int loose = 0, looseEdge = 0;
    largest = 0;
    for (const Piece* p : grid) {
        largest = std::max(largest, p->groupNumber);
        if (p->groupNumber == 0) {
            ++loose;
            looseEdge += p->edge ? 1 : 0;
        } else {
            groups.insert(p->groupNumber);
            if (p->edge) edgeGroups.insert(p->groupNumber);
        }
    }
    stats.fragmentsLeft = loose + static_cast<int>(groups.size());
    if (stats.fragmentsLeft < 2) {
        why = "the puzzle is already assembled";
        return false;
    }
    stats.edgeJoinsLeft = looseEdge + static_cast<int>(edgeGroups.size());
    stats.joins = static_cast<int>(grid.size()) - stats.fragmentsLeft;
    // Every quick join is a join: more of them than joins the pieces show is no save of ours.
    if (s.stats.quickJoins > stats.joins) {
        why = "more quick joins than joins";
        return false;
    }
    stats.edgeGroupPieces = 0;
    if (stats.edgeJoinsLeft < 2) {
        for (const Piece* p : grid) stats.edgeGroupPieces += p->groupNumber == edgeGroup ? 1 : 0;
    }
    stats.sinceLastJoin = s.stats.sinceLastJoin;
    stats.elapsed = s.stats.elapsed;
    stats.hints = s.stats.hints;
    stats.score = s.stats.score;
    stats.bonus = s.stats.bonus;
    stats.pocketUsed = s.stats.pocketUsed;
    stats.sortUsed = s.stats.sortUsed;
    stats.quickJoins = s.stats.quickJoins;
    return true;
}

}  // namespace

const engine::XmlLimits& BoardSaveFile::Limits() {
    static const engine::XmlLimits limits{4u << 20, 20000, 8};
    return limits;
}

bool IsNumberedSaveName(const std::string& name) {
    const std::size_t dot = name.size() >= 5 ? name.size() - 4 : 0;
    if (dot == 0 || dot > 4 || name.compare(dot, std::string::npos, ".pzl") != 0 || name[0] == '0') return false;
    return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot),
                       [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// The sizes the game once offered, when the table was always the screen at one of them.
constexpr engine::Point kFixedScreens[] = {{1024, 768}, {1440, 900}, {1920, 1080}};

// Whether a screen is told by its pixel count alone: one of the fixed sizes, or the desktop's.
bool NamedByPixelCount(engine::Point screen) {
    for (const engine::Point& f : kFixedScreens)
        if (f.x == screen.x && f.y == screen.y) return true;
    const engine::Point d = env::G()->desktop;
    return d.x == screen.x && d.y == screen.y;
}

// The screen a save's table was laid for: named in the file, or the size its pixel count stands
// for; 0 x 0 when no size fits (a save of a desktop this one is not).
engine::Point LaidScreen(const StateFile& s) {
    if (s.laid.x > 0) return s.laid;
    for (const engine::Point& f : kFixedScreens)
        if (f.x * f.y == s.regRes) return f;
    const engine::Point d = env::G()->desktop;
    if (d.x * d.y == s.regRes) return d;
    return {0, 0};
}

// How much larger the screen shows the table than the screen it was laid for did.
float ScreenRatio(engine::Point laid) {
    if (laid.x <= 0 || laid.y <= 0) return 1.0f;
    return std::min(static_cast<float>(env::ScreenW()) / static_cast<float>(laid.x),
                    static_cast<float>(env::ScreenH()) / static_cast<float>(laid.y));
}

}  // namespace

std::string BoardSaveFile::KeptText(int resolution, bool withClock) const {
    const std::string& from = name.empty() ? lastSaveFile : name;
    const std::size_t slash = from.rfind('/');
    const std::string plain = slash == std::string::npos ? from : from.substr(slash + 1);
    return StateText(resolution, IsNumberedSaveName(plain) ? plain : "-", withClock);
}

bool BoardSaveFile::Save(const char* folder, int resolution) {
    const std::string dir = folder ? folder : "";
    engine::Diag("Player dir " + dir);
    if (!board.CanBeSaved()) {
        engine::Diag("nothing to save: the puzzle cannot be resumed");
        return false;
    }
    std::string path = name;
    if (path.empty()) {
        const int last = std::max(1, Tuning().maxSaves - 1);
        for (int n = 1; n <= last; ++n) {
            path = Join(dir, std::to_string(n) + ".pzl");
            if (!engine::FileExists(path.c_str())) break;
        }
    }
    engine::Diag("writing " + path);
    if (!engine::WriteFileAtomic(path, StateText(resolution, {}, true))) {
        engine::Diag("saving failed: " + path);
        return false;
    }
    lastSaveFile = path;
    return true;
}

std::string BoardSaveFile::StateText(int resolution, const std::string& keptFrom, bool withClock) const {
    const Board& b = board;
    const JoinStats& stats = b.Stats();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Save");
    root.append_attribute("ImgAdr") = b.picturePath.c_str();
    root.append_attribute("ImgSmAdr") = b.smallPicturePath.c_str();
    root.append_attribute("ImgPkAdr") = b.picturePack.c_str();
    root.append_attribute("ImgPss") = "8351";
    root.append_attribute("Min") = b.shortSidePieces;
    // The percentage is truncated from the single-precision value, so 0.29 is written as 28.
    root.append_attribute("distort") = static_cast<int>(static_cast<double>(b.distortion) * 100.0);
    root.append_attribute("typeborder") = b.edgeStyle;
    root.append_attribute("fly") = b.Assembly().FloatingPicture();
    root.append_attribute("frame") = b.Assembly().GuidePicture();
    if (withClock) {
        root.append_attribute("regT") = static_cast<double>(stats.sinceLastJoin);
        root.append_attribute("regTa") = static_cast<double>(stats.elapsed);
    }
    root.append_attribute("regH") = stats.hints;
    root.append_attribute("regCg") = stats.joins;
    root.append_attribute("regSc") = stats.score;
    root.append_attribute("regPf") = stats.bonus;
    root.append_attribute("regBr") = stats.edgeJoinsLeft;
    root.append_attribute("regF") = stats.fragmentsLeft;
    root.append_attribute("rt") = b.turningAllowed;
    root.append_attribute("regGVN") = stats.pocketUsed ? 1 : 0;
    root.append_attribute("regGVN2") = stats.sortUsed ? 1 : 0;
    root.append_attribute("regFastGlue") = stats.quickJoins;
    root.append_attribute("regFinishP") = stats.edgeGroupPieces;
    // The table's own screen, which the window may have left since the cut; the file names it when
    // its pixel count alone would not.
    const engine::Point laid = b.TableLaidFor();
    root.append_attribute("regRes") = laid.x > 0 ? laid.x * laid.y : resolution;
    root.append_attribute("cstr") = b.lastGroupNumber;
    if (laid.x > 0 && !NamedByPixelCount(laid)) {
        root.append_attribute("laidW") = laid.x;
        root.append_attribute("laidH") = laid.y;
    }
    if (!b.view.Whole()) {
        const engine::PointF c = b.view.Centre();
        // As the table's own screen would show it, so another window size shows the same part.
        root.append_attribute("viewScale") = static_cast<double>(b.view.Scale() / ScreenRatio(laid));
        root.append_attribute("viewX") = static_cast<double>(c.x);
        root.append_attribute("viewY") = static_cast<double>(c.y);
    }
    for (const Piece* p : b.grid) {
        if (!p) continue;
        pugi::xml_node n = root.append_child("Piece");
        n.append_attribute("posx") = static_cast<double>(p->GetPosX());
        n.append_attribute("posy") = static_cast<double>(p->GetPosY());
        n.append_attribute("trt") = p->quarterTurns;
        n.append_attribute("nstr") = p->groupNumber;
        n.append_attribute("BK") = p->inPocket;
    }
    WriteTrays(root, b.PieceTrays());
    if (!keptFrom.empty()) {
        // A kept puzzle names the numbered save it continues (or "-" for none), so that saving it
        // or completing it later reaches that file.
        root.append_attribute("keptFrom") = keptFrom.c_str();
        root.append_attribute("borderOnly") = b.edgeOnly;  // the guide and floating pictures are above
    }
    std::ostringstream out;
    doc.save(out, "\t");
    return out.str();
}

bool BoardSaveFile::Load(const char* file, PlayerRecord* prof, int resolution) {
    const std::string path = file ? file : "";
    engine::Diag("Loading... " + path);
    StateFile s;
    std::string why;
    if (!ReadState(path.c_str(), s, why)) {
        engine::Diag("refused: " + why);
        return false;
    }
    engine::Diag("loaded");

    Board& b = board;
    engine::Diag("initialisation");
    b.Init(s.pack.c_str(), s.img.c_str(), s.shortSidePieces, 0, prof, false, s.distortion, s.edgeStyle);
    // The table is laid again for the screen it had, whatever the window is now.
    const engine::Point laid = LaidScreen(s);
    if (laid.x > 0) b.SetPlayArea(laid.x, laid.y);
    b.Cut();
    b.SetPlayArea(env::ScreenW(), env::ScreenH());
    const std::vector<Piece*>& grid = b.grid;
    if (grid.empty()) {
        engine::Diag("refused: the picture could not be cut");
        return false;
    }
    if (!FitsTheCut(s, static_cast<int>(grid.size()), why)) {
        engine::Diag("refused: " + why);
        b.ClearPieces();
        return false;
    }
    b.SetSmallPicture(s.smallImg.c_str());
    b.turningAllowed = s.turningAllowed;
    PlacePieces(grid, s.pieces);
    b.trays = std::move(s.trays);
    b.MatchTrayFlags();

    int largest = 0;
    if (!TakeStats(grid, b.EdgeGroup(), s, b.Stats(), largest, why)) {
        engine::Diag("refused: " + why);
        b.ClearPieces();
        return false;
    }
    JoinStats& stats = b.Stats();
    b.lastGroupNumber = std::max(s.lastGroupNumber, largest);

    b.SendGroupsToBottom();
    if (stats.edgeJoinsLeft <= 1) {
        b.SendGroupToBottom(b.EdgeGroup(), true);
        b.ringRun = GlowRun::Over;
    }
    engine::Diag("tmp = " + std::to_string(s.regRes));
    engine::Diag("res = " + std::to_string(resolution));
    // Only a table whose screen is not known may not hold its pieces where they were.
    if (laid.x == 0 && s.regRes != resolution && b.hooks.resolutionNotice) {
        delete b.resolutionNotice;
        b.resolutionNotice = b.hooks.resolutionNotice();
    }
    if (b.score) {
        b.score->SetScore(stats.score);
        b.score->shown = static_cast<float>(stats.score);
    }
    name = path;
    toolsToResume = s.tools;
    if (!s.keptFrom.empty()) {
        // A kept puzzle goes on as the numbered save it came from, or as a new one.
        const std::size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        name = IsNumberedSaveName(s.keptFrom) ? folder + s.keptFrom : std::string();
    }
    b.state = BoardPhase::Playing;
    b.Reset(0);
    if (s.hasView) b.view.Set(s.viewScale * ScreenRatio(laid), {s.viewX, s.viewY});
    else b.view.ShowAll();
    return true;
}

bool BoardSaveFile::RemoveFinished(const char* playerFolder) {
    if (name.empty() || !playerFolder || !*playerFolder || !board.levelWon) return false;
    namespace fs = std::filesystem;
    const fs::path file(name);
    std::error_code ec;
    struct stat st {};
    const bool regular = ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!regular || file.extension() != ".pzl" || !fs::equivalent(parent, fs::path(playerFolder), ec) || ec) {
        engine::Diag("not removed: " + name);
        return false;
    }
    engine::RemoveFile(name.c_str());
    if (engine::FileExists(name.c_str())) return false;
    name.clear();
    return true;
}

}  // namespace jigsaw
