/*
 * Reads and appends the player's progress file: an XML root holding one "element" per completed
 * puzzle, with attributes face, score, count, rotata and time. Appending loads the whole file,
 * sets a damaged file aside and restarts from the elements that could still be parsed, then adds
 * the new element and rewrites the file atomically. Reading uses the same loader and turns each
 * element back into a ProgressEntry.
 */
#include "game/data/ProgressFile.h"

#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/TrophyRules.h"
#include "engine/core/Diag.h"
#include "engine/core/SafeName.h"
#include "engine/core/XmlFile.h"
#include "engine/core/Files.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace jigsaw {

namespace {

// Some hundred thousand results; each is one element directly under the root.
constexpr engine::XmlLimits kLimits{16u << 20, 200000, 8};

enum class FileKind { Missing, Regular, Other };

// lstat does not follow a symbolic link, so a link to a progress file counts as Other, not
// Regular.
FileKind KindOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

std::string FormatTime(double seconds) {
    // NaN, infinite or negative times are written as 0. "%g" keeps six significant digits, so 83.5
    // is written as "83.5" and 1234567.8 as "1.23457e+06".
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", seconds);
    return buf;
}

double ParseTime(const char* text) {
    if (!text || !*text) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Text with no leading number, or a value outside 0 .. INT_MAX, reads as 0. Text after a
    // number is ignored, so "12s" reads as 12.
    if (end == text || !std::isfinite(v) || v < 0.0 || v > static_cast<double>(INT_MAX)) return 0.0;
    return v;
}

void AppendElement(pugi::xml_node root, const ProgressEntry& e) {
    pugi::xml_node el = root.append_child("element");
    el.append_attribute("face") = e.face.c_str();
    el.append_attribute("score") = e.score;
    el.append_attribute("count") = e.count;
    el.append_attribute("rotata") = e.turned;
    el.append_attribute("time") = FormatTime(e.time).c_str();
}

bool Save(const pugi::xml_document& doc, const std::string& path) {
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return engine::WriteFileAtomic(path, out.str());
}

enum class Loaded { Missing, Whole, Damaged, Unreadable };

// Parses the progress file into `doc`. Of a damaged file the document keeps what was parsed
// before the damage, less an element cut off inside its start tag; of a document beyond any
// history a player can have (too many results, nested too deep) nothing is kept.
Loaded LoadProgress(pugi::xml_document& doc, const std::string& path, std::string* why = nullptr) {
    auto unreadable = [why](const std::string& reason) {
        if (why) *why = reason;
        return Loaded::Unreadable;
    };
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return Loaded::Missing;
    if (!S_ISREG(st.st_mode)) return unreadable("no file");
    std::string reason;
    const std::optional<std::string> text = engine::ReadWholeFile(path, kLimits.maxBytes, &reason);
    if (!text) return unreadable(reason);
    const pugi::xml_parse_result r =
        engine::LoadXmlBuffer(doc, text->data(), text->size(), pugi::parse_default, kLimits, &reason);
    if (why) *why = reason;
    // An out-of-memory status is returned as Damaged before the trimming below, so the document is
    // used as it stands.
    if (r.status == pugi::status_out_of_memory) return Loaded::Damaged;
    pugi::xml_node root = doc.child("root");
    // When parsing stopped at or after the start of the last element and no '>' lies between that
    // start and the error offset, the element was cut inside its start tag and may hold partial
    // attributes, so it is dropped. For example, a file ending in '<element face="a" sco' loses
    // that element. A missing '>' gives npos, which also counts as cut.
    if (!r && root) {
        const pugi::xml_node last = root.last_child();
        const std::ptrdiff_t start = last ? last.offset_debug() : -1;
        if (start >= 0 && r.offset >= start &&
            text->find('>', static_cast<std::size_t>(start)) >= static_cast<std::size_t>(r.offset))
            root.remove_child(last);
    }
    // A file that parsed but has no root element is Damaged, so it is set aside too.
    return r && root ? Loaded::Whole : Loaded::Damaged;
}

}  // namespace

std::string ProgressFileName() {
    if (Resources().progressFileName && engine::IsPlainName(Resources().progressFileName))
        return Resources().progressFileName;
    return "Progress.xml";
}

std::string ProgressFilePath(const std::string& playerDir) { return playerDir + ProgressFileName(); }

bool AppendProgress(const std::string& path, const ProgressEntry& entry) {
    pugi::xml_document doc;
    std::string why;
    const Loaded loaded = LoadProgress(doc, path, &why);
    if (loaded == Loaded::Unreadable) {
        engine::Diag("result not recorded: " + path + " cannot be read (" + why + ")");
        return false;
    }
    if (loaded == Loaded::Damaged) {
        // Kept as it is; the new file starts from what could still be read.
        pugi::xml_document fresh;
        pugi::xml_node freshRoot = fresh.append_child("root");
        for (pugi::xml_node el : doc.child("root").children()) {
            if (el.type() == pugi::node_element) freshRoot.append_copy(el);
        }
        // The damaged file is moved aside before anything is written; if that fails, nothing is
        // written and the old history stays in place.
        const std::string aside = engine::SetAside(path);
        if (aside.empty()) {
            engine::Diag("result not recorded: the damaged " + path + " cannot be kept aside");
            return false;
        }
        engine::Diag(path + " was damaged (" + why + "); kept as " + aside);
        doc.reset(fresh);
    }
    pugi::xml_node root = doc.child("root");
    if (!root) root = doc.append_child("root");
    AppendElement(root, entry);
    if (!Save(doc, path)) {
        engine::Diag("result not recorded: " + path + " cannot be written");
        return false;
    }
    return true;
}

std::vector<ProgressEntry> ReadProgress(const std::string& path) {
    std::vector<ProgressEntry> out;
    pugi::xml_document doc;
    // Missing and Damaged both fall through: a missing file yields no elements, and a damaged one
    // yields those parsed before the damage.
    if (LoadProgress(doc, path) == Loaded::Unreadable) return out;
    for (pugi::xml_node el : doc.child("root").children()) {
        if (el.type() != pugi::node_element) continue;
        ProgressEntry e;
        e.face = el.attribute("face").value();
        e.score = el.attribute("score").as_int();
        e.count = el.attribute("count").as_int();
        e.turned = el.attribute("rotata").as_bool();
        e.time = ParseTime(el.attribute("time").value());
        out.push_back(std::move(e));
    }
    return out;
}

PuzzleResult ResultFromEntry(const ProgressEntry& entry) {
    PuzzleResult r;
    r.score = entry.score;
    r.pieces = entry.count;
    // For example, 3725 whole seconds gives 62 minutes and 5 seconds; hours stay 0.
    const int t = WholeSeconds(entry.time);
    r.minutes = t / 60;
    r.seconds = t % 60;
    return r;
}

bool RecordCompletedPuzzle(PlayerStore& profile, const ProgressEntry& entry, bool& recorded) {
    // The flag is set before either write, so a failed write is not retried on a later call for
    // the same board. The settings are saved even when the append failed.
    if (recorded) return true;
    recorded = true;
    engine::Diag("Saving score...");
    const bool appended = AppendProgress(ProgressFilePath(profile.GetPlayerDir()), entry);
    const bool saved = profile.SaveSettings();
    return appended && saved;
}

bool HasProgress(const PlayerStore& profile) {
    return KindOf(ProgressFilePath(profile.GetPlayerDir())) == FileKind::Regular;
}

}  // namespace jigsaw
