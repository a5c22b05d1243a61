#pragma once
// What the start-up tables share in reading and writing their XML: the text storage every table's
// texts live in, the number formats, element walking and opening a table with its defaults.
#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace jigsaw::tablexml {

// A copy of `s` that stays valid until ReleaseTexts; the list of copies is never destroyed, so a
// text stays valid until the process ends, whatever runs at exit.
char* CopyText(std::string_view s);
// Only for a complete refill: every text is given a new value right after.
void ReleaseTexts();

// Signed decimal as strtol reads it, saturated at the 32-bit limits; 0 when missing or empty.
int ParseInt(const char* s);
// Unsigned hexadecimal, "0x" prefix optional, saturated at 32 bits.
int ParseHexColour(const char* s);
// Floating point as strtod reads it; 0 when missing. Infinities, NaN and values beyond float
// range also read as 0 (logged under `key`).
float ParseReal(const char* key, const char* s);
// The shortest "%g" form.
std::string FormatReal(float v);

// Element children only, skipping comments and text.
pugi::xml_node FirstElement(pugi::xml_node n);
pugi::xml_node NextElement(pugi::xml_node n);
pugi::xml_node RootOf(const pugi::xml_document& doc);
// The value of an element's `var` attribute; "" when absent.
const char* Var(pugi::xml_node n);

// `name` inside `dir` (null or "" = the working folder).
std::string FileIn(const char* dir, const char* name);
std::string Serialise(const pugi::xml_document& doc);
// Writes `text` as `dir`/`name`, atomically. True when written.
bool SaveText(const char* dir, const char* name, const std::string& text);
// Opens one table. A missing table is written with its defaults first (by `save`); the defaults
// are then read from memory, so a folder that cannot be written still gives a working game. An
// existing file that cannot be opened at all is treated the same way.
void OpenTable(pugi::xml_document& doc, const char* dir, const char* name, const std::string& defaults,
               const std::function<bool(const char*)>& save);

}  // namespace jigsaw::tablexml
