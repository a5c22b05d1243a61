#include "game/data/TableXml.h"

#include "engine/core/Diag.h"
#include "engine/core/Files.h"
#include "engine/core/XmlFile.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

namespace jigsaw::tablexml {

namespace {

std::vector<char*>& TextArena() {
    static auto* arena = new std::vector<char*>;
    return *arena;
}

}  // namespace

char* CopyText(std::string_view s) {
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    TextArena().push_back(p);
    return p;
}

// Only for a complete refill: every text is given a new value right after.
void ReleaseTexts() {
    for (char* p : TextArena()) delete[] p;
    TextArena().clear();
}

// Signed decimal as strtol reads it, saturated at the 32-bit limits; 0 when missing or empty.
int ParseInt(const char* s) {
    if (!s) return 0;
    errno = 0;
    const long long v = std::strtoll(s, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Unsigned hexadecimal, "0x" prefix optional, saturated at 32 bits.
int ParseHexColour(const char* s) {
    if (!s) return 0;
    const unsigned long long v = std::strtoull(s, nullptr, 16);
    const std::uint32_t c = v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
    return static_cast<int>(c);
}

// Floating point as strtod reads it; 0 when missing. Infinities, NaN and values beyond float
// range also read as 0: every real here ends up in layout arithmetic and integer conversions.
float ParseReal(const char* key, const char* s) {
    if (!s || !*s) return 0.0f;
    const double v = std::strtod(s, nullptr);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        engine::Diag(std::string("config.xml: ") + key + " = \"" + s + "\" is not a finite number; 0 is used");
        return 0.0f;
    }
    return static_cast<float>(v);
}

std::string FormatReal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

pugi::xml_node FirstElement(pugi::xml_node n) {
    pugi::xml_node c = n.first_child();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
}

pugi::xml_node NextElement(pugi::xml_node n) {
    pugi::xml_node c = n.next_sibling();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
}

const char* Var(pugi::xml_node n) { return n.attribute("var").value(); }

std::string FileIn(const char* dir, const char* name) {
    if (!dir || !*dir) return name;
    std::string p = dir;
    if (p.back() != '/') p += '/';
    return p + name;
}

std::string Serialise(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

bool SaveText(const char* dir, const char* name, const std::string& text) {
    return engine::WriteFileAtomic(FileIn(dir, name), text);
}

void OpenTable(pugi::xml_document& doc, const char* dir, const char* name, const std::string& defaults,
               const std::function<bool(const char*)>& save) {
    const std::string path = FileIn(dir, name);
    if (!engine::FileExists(path.c_str())) {
        save(dir);
        doc.load_buffer(defaults.data(), defaults.size());
        return;
    }
    const pugi::xml_parse_result r = engine::LoadXmlFile(doc, path.c_str());
    if (r) return;
    if (r.status == pugi::status_file_not_found || r.status == pugi::status_io_error ||
        r.status == pugi::status_out_of_memory) {
        engine::Diag(path + " cannot be read (" + r.description() + "); the built-in defaults are used");
        doc.reset();
        doc.load_buffer(defaults.data(), defaults.size());
        return;
    }
    // A damaged file is read as far as it goes: what is missing reads as empty or 0.
    engine::Diag(path + ": " + r.description() + " at byte " + std::to_string(r.offset));
}

pugi::xml_node RootOf(const pugi::xml_document& doc) { return FirstElement(doc); }

}  // namespace jigsaw::tablexml
