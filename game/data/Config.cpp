/*
 * Describes the resource, tuning and text tables once as rows built from macro files, and uses
 * those rows both to build the default XML documents and to read documents back into the global
 * tables. LoadConfig reads the three tables from a folder, giving OpenTable the default text and a
 * function that writes it. ResetConfigToDefaults reads the built documents instead, and it runs
 * during static initialisation. Texts are read per language into separate slots, so SetLanguage
 * reads a language only the first time it is needed after a load or reset. WriteShippedTables
 * builds all four tables with given texts in place and writes them into a folder.
 */
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"

#include "game/data/GameIdentity.h"
#include "game/data/Language.h"
#include "game/data/TableXml.h"
#include "game/data/TextFormat.h"
#include "engine/core/Diag.h"
#include "engine/core/SafeName.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/core/XmlFile.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string_view>

namespace {

// The tables in use. They start out empty and are given their defaults by the initialiser at
// the end of this file, before main runs.
ResourceTable gResources;
// Filled from config.xml by ReadConfig.
TuningTable gTuning;
// A copy of one language's slot, made by ShowTexts.
TextTable gTexts;

}  // namespace

// The read-only views the game uses; the Edit functions below hand out the same objects for
// changing.
const ResourceTable& Resources() { return gResources; }
const TuningTable& Tuning() { return gTuning; }
const TextTable& Texts() { return gTexts; }

ResourceTable& EditResources() { return gResources; }
TuningTable& EditTuning() { return gTuning; }
TextTable& EditTexts() { return gTexts; }

namespace {

using namespace jigsaw::tablexml;

// ---------------------------------------------------------------------------------------------
// The tables as data

struct ResRow {
    // First is the root's first element, One is an element directly under the root named by the
    // group, and Item and Font are entries inside a group element. Font rows also carry a spacing
    // member and its default.
    enum Kind { First, Item, Font, One } kind;
    const char* group;
    const char* element;
    const char** member;
    const char* value;
    int* spacing;
    int space;
};

// Row order matters: ReadResource takes entries by their position in the document, so it must
// follow the order BuildDefaultResource writes.
const ResRow kResRows[] = {
#define RES_FIRST(element, member, value) {ResRow::First, nullptr, #element, &gResources.member, value, nullptr, 0},
#define RES_ITEM(group, element, member, value) {ResRow::Item, #group, #element, &gResources.member, value, nullptr, 0},
#define RES_BOOK(element, row, column, value) \
    {ResRow::Item, "book", #element, &gResources.bookSlices[row][column], value, nullptr, 0},
#define RES_FONT(group, element, member, value, spacingMember, space) \
    {ResRow::Font, #group, #element, &gResources.member, value, &gResources.spacingMember, space},
#define RES_ONE(group, member, value) {ResRow::One, #group, #group, &gResources.member, value, nullptr, 0},
#include "game/data/ResourceTable.inc"
#undef RES_FIRST
#undef RES_ITEM
#undef RES_BOOK
#undef RES_FONT
#undef RES_ONE
};

// Int and Color rows store into intMember, Real rows into realMember; the other pointer is null.
struct CfgRow {
    enum Kind { Int, Color, Real } kind;
    const char* parent;
    const char* key;
    int* intMember;
    float* realMember;
    long long intValue;
    float realValue;
};

// An empty parent string places the key directly under the root.
const CfgRow kCfgRows[] = {
#define CFG_INT(parent, key, member, value) {CfgRow::Int, parent, #key, &gTuning.member, nullptr, value, 0.0f},
#define CFG_COLOR(parent, key, member, value) {CfgRow::Color, parent, #key, &gTuning.member, nullptr, value, 0.0f},
#define CFG_REAL(parent, key, member, value) {CfgRow::Real, parent, #key, nullptr, &gTuning.member, 0, value},
#include "game/data/TuningTable.inc"
#undef CFG_INT
#undef CFG_COLOR
#undef CFG_REAL
};

// Unwritten rows are read from a file but left out of the default document; the one Categories row
// stands for the category titles group.
struct StrRow {
    enum Kind { Text, Unwritten, Categories } kind;
    const char* key;
    const char* TextTable::*member;  // null for the category group
    const char* value;
};

const StrRow kStrRows[] = {
#define STR(key, member, value) {StrRow::Text, #key, &TextTable::member, value},
#define STR_UNWRITTEN(key, member) {StrRow::Unwritten, #key, &TextTable::member, ""},
#define STR_CATEGORIES() {StrRow::Categories, "book_category", nullptr, nullptr},
#include "game/data/TextTable.inc"
#undef STR
#undef STR_UNWRITTEN
#undef STR_CATEGORIES
};

// The same rows with the English texts; the members named there are the same ones.
const StrRow kStrRowsEn[] = {
#define STR(key, member, value) {StrRow::Text, #key, &TextTable::member, value},
#define STR_UNWRITTEN(key, member) {StrRow::Unwritten, #key, &TextTable::member, ""},
#define STR_CATEGORIES() {StrRow::Categories, "book_category", nullptr, nullptr},
#include "game/data/TextTableEn.inc"
#undef STR
#undef STR_UNWRITTEN
#undef STR_CATEGORIES
};

constexpr std::size_t kStrRowCount = sizeof kStrRows / sizeof kStrRows[0];
// Rows of the two languages are paired by index in the loops that read and build them, so their
// counts must match.
static_assert(sizeof kStrRowsEn / sizeof kStrRowsEn[0] == kStrRowCount, "the two text tables have the same rows");

using jigsaw::Language;

const StrRow* RowsOf(Language language) { return language == Language::English ? kStrRowsEn : kStrRows; }

constexpr int kDefaultCategoryCount = 5;
// Used when config.xml has no color_splash element. BuildDefaultConfig never writes one, so the
// built defaults always end up with this value.
constexpr unsigned kDefaultSplash = 0xFF000000u;

// Numbered from one: index 0 gives "Puzzles 1" in English.
std::string DefaultCategoryTitle(Language language, int index) {
    return (language == Language::English ? "Puzzles " : "Пазлы ") + std::to_string(index + 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Default documents

namespace {

// Consecutive Item or Font rows of one group share one group element. A First or One row resets
// the current group, so a later Item opens a new element even when it has the same group name.
void BuildDefaultResource(pugi::xml_document& doc) {
    pugi::xml_node root = doc.append_child("resource");
    pugi::xml_node group;
    const char* groupName = nullptr;
    for (const ResRow& r : kResRows) {
        pugi::xml_node e;
        switch (r.kind) {
            case ResRow::First:
            case ResRow::One:
                e = root.append_child(r.element);
                groupName = nullptr;
                break;
            case ResRow::Item:
            case ResRow::Font:
                if (!groupName || std::strcmp(groupName, r.group) != 0) {
                    group = root.append_child(r.group);
                    groupName = r.group;
                }
                e = group.append_child(r.element);
                break;
        }
        e.append_attribute("var") = r.value;
        // Only Font rows carry a space attribute, which ReadResource reads back into the spacing
        // member.
        if (r.kind == ResRow::Font) e.append_attribute("space") = std::to_string(r.space).c_str();
    }
}

// Parent elements are created on first use and found again through child() for the rows after
// them. The product and company elements are written only for the shipped tables.
void BuildDefaultConfig(pugi::xml_document& doc, bool withIdentity) {
    pugi::xml_node root = doc.append_child("config");
    if (withIdentity) {
        root.append_child("product").append_attribute("var") = jigsaw::kProductName;
        root.append_child("company").append_attribute("var") = jigsaw::kCompanyName;
    }
    for (const CfgRow& r : kCfgRows) {
        pugi::xml_node parent = root;
        if (*r.parent) {
            parent = root.child(r.parent);
            if (!parent) parent = root.append_child(r.parent);
        }
        std::string text;
        // Colours pass through uint32_t and are written as signed decimals, so a value with the
        // top bit set, such as 0x80000000, is written as -2147483648.
        if (r.kind == CfgRow::Int) text = std::to_string(static_cast<int>(r.intValue));
        else if (r.kind == CfgRow::Color)
            text = std::to_string(static_cast<int>(static_cast<std::uint32_t>(r.intValue)));
        else text = FormatReal(r.realValue);
        parent.append_child(r.key).append_attribute("var") = text.c_str();
    }
}

// The book_category group: one element per title, in tab order.
void WriteCategories(pugi::xml_node group, const std::vector<std::string>& titles) {
    while (group.first_child()) group.remove_child(group.first_child());
    // Titles are written as book_category_0, book_category_1 and on, in order. The group is
    // emptied first, so the new titles replace any already there.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string name = "book_category_" + std::to_string(i);
        group.append_child(name.c_str()).append_attribute("var") = titles[i].c_str();
    }
}

// Unwritten rows get no element, and the category group gets kDefaultCategoryCount numbered
// default titles.
void BuildDefaultStrings(pugi::xml_document& doc, Language language) {
    pugi::xml_node root = doc.append_child("strings");
    const StrRow* rows = RowsOf(language);
    for (std::size_t i = 0; i < kStrRowCount; ++i) {
        const StrRow& r = rows[i];
        if (r.kind == StrRow::Text) {
            root.append_child(r.key).append_attribute("var") = r.value;
        } else if (r.kind == StrRow::Categories) {
            std::vector<std::string> titles;
            for (int n = 0; n < kDefaultCategoryCount; ++n) titles.push_back(DefaultCategoryTitle(language, n));
            WriteCategories(root.append_child(r.key), titles);
        }
    }
}

// Each Item or Font row takes the next element of its group and ignores its name, so files whose
// entries are renamed but kept in order still load.
void ReadResource(const pugi::xml_document& doc) {
    const pugi::xml_node root = RootOf(doc);
    pugi::xml_node entry;
    const char* groupName = nullptr;
    for (const ResRow& r : kResRows) {
        switch (r.kind) {
            case ResRow::First:
                entry = FirstElement(root);
                groupName = nullptr;
                break;
            case ResRow::One:
                entry = root.child(r.group);
                groupName = nullptr;
                break;
            case ResRow::Item:
            case ResRow::Font:
                // Entries of a group are taken by position; their names are not looked at.
                if (!groupName || std::strcmp(groupName, r.group) != 0) {
                    entry = FirstElement(root.child(r.group));
                    groupName = r.group;
                } else {
                    entry = NextElement(entry);
                }
                break;
        }
        *r.member = CopyText(Var(entry));
        // Only Font rows have a spacing member, so no other row reads a space attribute.
        if (r.spacing) *r.spacing = ParseInt(entry.attribute("space").as_string(nullptr));
    }
}

// Product and company are read whether or not the file has them; EffectiveCompanyName and
// EffectiveProductName fall back when they are not plain names.
void ReadConfig(const pugi::xml_document& doc) {
    const pugi::xml_node root = RootOf(doc);
    gTuning.productName = CopyText(Var(root.child("product")));
    gTuning.companyName = CopyText(Var(root.child("company")));
    const pugi::xml_node splash = root.child("color_splash");
    gTuning.splashColor = splash ? ParseHexColour(Var(splash)) : static_cast<int>(kDefaultSplash);
    for (const CfgRow& r : kCfgRows) {
        const pugi::xml_node parent = *r.parent ? root.child(r.parent) : root;
        const char* text = parent.child(r.key).attribute("var").as_string(nullptr);
        // Real rows pass their key to ParseReal along with the text; other rows are parsed with
        // ParseInt.
        if (r.kind == CfgRow::Real) *r.realMember = ParseReal(r.key, text);
        else *r.intMember = ParseInt(text);
    }
}

// A text from the file replaces its default only when it takes the same printf arguments; the
// empty text is harmless and kept. A text the table lacks is the built-in one, in either
// language: never an empty line.
const char* CheckedText(const char* table, const char* key, pugi::xml_node e, const char* fallback) {
    // No var attribute keeps the default. A text longer than ShortEnoughForTable allows also keeps
    // it, with a note. Then the empty text is accepted as it is, and a text with the default's
    // conversions replaces the default. For example, "%s pieces" given in place of a default "%d
    // pieces" is refused.
    const pugi::xml_attribute var = e.attribute("var");
    if (!var) return fallback;
    const char* text = var.value();
    if (!jigsaw::ShortEnoughForTable(text)) {
        engine::Diag(std::string(table) + ": " + key + " is " + std::to_string(std::strlen(text)) +
                     " bytes long, more than any text of the game; the default is used");
        return fallback;
    }
    if (!*text || jigsaw::SameConversions(text, fallback)) return text;
    engine::Diag(std::string(table) + ": " + key + " \"" + text +
                 "\" does not take the arguments of its default; the default is used");
    return fallback;
}

}  // namespace

namespace {

// Texts without a default take no arguments at all: they are drawn as they stand.
bool IsPlainText(const char* text) {
    // Plain means FormatSignature parses the text and finds no conversions in it.
    if (!jigsaw::ShortEnoughForTable(text)) return false;
    const auto sig = jigsaw::FormatSignature(text);
    return sig && sig->empty();
}

// One language's texts as read from its table. Each stays in the text storage until the next
// complete refill, so a switch of language never leaves a pointer taken earlier dangling.
struct TableTexts {
    // Set once ReadStrings has filled this slot; SetLanguage reads the table again only while it
    // is false.
    bool loaded = false;
    TextTable texts;
};

// Slot 0 is Russian and slot 1 English, as TablesOf picks them.
TableTexts gTables[2];
// Kept across LoadConfig, so a reload keeps the chosen language; ResetConfigToDefaults sets it
// back to Russian.
Language gLanguage = Language::Russian;
// Where LoadConfig found its tables; a table first needed later (a switch of language) comes
// from there too. Without LoadConfig the built-in texts are used and nothing is written.
bool gFromFiles = false;
std::string gTablesDir;

TableTexts& TablesOf(Language language) { return gTables[language == Language::English ? 1 : 0]; }

void ReadStrings(const pugi::xml_document& doc, Language language) {
    const char* table = StringsTableName(language);
    const StrRow* rows = RowsOf(language);
    TableTexts& t = TablesOf(language);
    // The slot is reset before filling, so nothing read earlier for this language survives.
    t = TableTexts{};
    const pugi::xml_node root = RootOf(doc);
    for (std::size_t i = 0; i < kStrRowCount; ++i) {
        const StrRow& r = rows[i];
        if (r.kind != StrRow::Categories)
            t.texts.*r.member = CopyText(CheckedText(table, r.key, root.child(r.key), r.value));
    }

    const pugi::xml_node group = root.child("book_category");
    int index = 0;
    // index counts every element, so a title that is replaced gets the default of its own
    // position: a bad third title becomes "Puzzles 3".
    for (pugi::xml_node c = FirstElement(group); c; c = NextElement(c), ++index) {
        const char* title = Var(c);
        if (IsPlainText(title)) {
            t.texts.categoryTitles.emplace_back(title);
        } else {
            engine::Diag(std::string(table) + ": category title " + std::to_string(index + 1) +
                         " is no plain text; replaced");
            t.texts.categoryTitles.push_back(DefaultCategoryTitle(language, index));
        }
    }
    // Only English falls back to the default titles when the group is absent entirely; a Russian
    // table without the group leaves the list empty.
    if (language == Language::English && !group)
        for (int n = 0; n < kDefaultCategoryCount; ++n)
            t.texts.categoryTitles.push_back(DefaultCategoryTitle(language, n));

    // The optional texts: absent unless their element exists.
    auto optional = [&root, table](const char* key, const char*& text, TextTable::Offset& at) {
        const pugi::xml_node e = root.child(key);
        if (!e) return;
        if (!IsPlainText(Var(e))) {
            engine::Diag(std::string(table) + ": " + key + " is no plain text; ignored");
            return;
        }
        text = CopyText(Var(e));
        at.x = ParseInt(e.attribute("x").as_string(nullptr));
        at.y = ParseInt(e.attribute("y").as_string(nullptr));
    };
    optional("copyright1", t.texts.copyright, t.texts.copyrightPos);
    optional("copyright_title", t.texts.copyrightTitle, t.texts.copyrightTitlePos);
    t.loaded = true;
}

// Makes one language's texts the ones in use.
void ShowTexts(Language language) {
    // The struct is copied, so gTexts holds the same text pointers as the slot, and the slot's
    // storage must outlive them.
    gTexts = TablesOf(language).texts;
    gLanguage = language;
}

// From files, OpenTable gets this language's table name, default text and a writer bound to the
// language. Otherwise the built defaults are read.
void LoadStrings(Language language) {
    pugi::xml_document strings;
    if (gFromFiles) {
        const char* dir = gTablesDir.c_str();
        OpenTable(strings, dir, StringsTableName(language), DefaultStringsText(language),
                  [language](const char* d) { return SaveDefaultStrings(d, language); });
    } else {
        BuildDefaultStrings(strings, language);
    }
    ReadStrings(strings, language);
}

// A name that is null or fails IsPlainName cannot name a folder, and the built-in name is used
// instead.
bool UsableFolderName(const char* s) { return s && engine::IsPlainName(s); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Public functions

std::string DefaultResourceText() {
    pugi::xml_document doc;
    BuildDefaultResource(doc);
    return Serialise(doc);
}

std::string DefaultConfigText(bool withIdentity) {
    pugi::xml_document doc;
    BuildDefaultConfig(doc, withIdentity);
    return Serialise(doc);
}

// Without a language, the strings table is the Russian one.
std::string DefaultStringsText() { return DefaultStringsText(Language::Russian); }

std::string DefaultStringsText(Language language) {
    pugi::xml_document doc;
    BuildDefaultStrings(doc, language);
    return Serialise(doc);
}

const char* StringsTableName(Language language) {
    return language == Language::English ? "strings.en.xml" : "strings.xml";
}

bool SaveDefaultResource(const char* dir) {
    engine::Diag("SAVE_DEFAULT_RESOURCE ...");
    // When no folder is given, the current folder is logged, which is where the file goes then.
    engine::Diag(dir && *dir ? dir : engine::CurrentFolder());
    const bool ok = SaveText(dir, "resource.xml", DefaultResourceText());
    if (ok) engine::Diag("SAVE_DEFAULT_RESOURCE   OK");
    return ok;
}

// The config file written beside the game leaves out product and company.
bool SaveDefaultConfig(const char* dir) { return SaveText(dir, "config.xml", DefaultConfigText(false)); }

bool SaveDefaultStrings(const char* dir) { return SaveDefaultStrings(dir, Language::Russian); }

bool SaveDefaultStrings(const char* dir, Language language) {
    return SaveText(dir, StringsTableName(language), DefaultStringsText(language));
}

bool WriteShippedTables(const char* dir) { return WriteShippedTables(dir, ShippedTexts{}); }

bool WriteShippedTables(const char* dir, const ShippedTexts& texts, std::string* error) {
    return WriteShippedTables(dir, texts, ShippedTexts{}, error);
}

namespace {

// One language's shipped strings table: its defaults with the given texts in place.
bool BuildShippedStrings(pugi::xml_document& strings, Language language, const ShippedTexts& texts, std::string& why) {
    // Starts from the language's defaults, so every text not given keeps its built-in value.
    BuildDefaultStrings(strings, language);
    pugi::xml_node root = strings.first_child();
    for (const auto& [key, value] : texts.texts) {
        pugi::xml_node e = root.child(key.c_str());
        if (!e) {
            // A text the defaults leave out is written where the game ships one.
            for (const StrRow& r : kStrRows)
                if (r.kind == StrRow::Unwritten && key == r.key) {
                    e = root.append_child(r.key);
                    e.append_attribute("var");
                }
        }
        // A key with no element, one naming an element with children, or the category group itself
        // is refused, and the table is not written.
        if (!e || e.first_child() || key == "book_category") {
            why = std::string(StringsTableName(language)) + ": no such text: " + key;
            return false;
        }
        e.attribute("var") = value.c_str();
    }
    // Category titles replace the defaults only when some are given.
    if (!texts.categories.empty()) WriteCategories(root.child("book_category"), texts.categories);
    return true;
}

}  // namespace

bool WriteShippedTables(const char* dir, const ShippedTexts& russian, const ShippedTexts& english, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!dir || !*dir) return fail("no folder given");
    std::string why;
    pugi::xml_document strings, stringsEn;
    // Both strings tables are built before anything is written, so a bad key in either leaves the
    // folder untouched.
    if (!BuildShippedStrings(strings, Language::Russian, russian, why) ||
        !BuildShippedStrings(stringsEn, Language::English, english, why))
        return fail(why);
    std::error_code ec;
    // A failure here is not reported on its own; it shows up as the saves below failing.
    std::filesystem::create_directories(dir, ec);
    // Each of the four files is attempted even when an earlier one failed, and the result reports
    // whether all were written.
    const bool a = SaveText(dir, "resource.xml", DefaultResourceText());
    const bool b = SaveText(dir, "config.xml", DefaultConfigText(true));
    const bool c = SaveText(dir, StringsTableName(Language::Russian), Serialise(strings));
    const bool d = SaveText(dir, StringsTableName(Language::English), Serialise(stringsEn));
    return (a && b && c && d) || fail(std::string("cannot write the tables into ") + dir);
}

void LoadConfig(const char* dir) {
    // Both slots are cleared, so a language used before is read again from the new folder on its
    // next use.
    ReleaseTexts();
    for (TableTexts& t : gTables) t = TableTexts{};
    gFromFiles = true;
    gTablesDir = dir ? dir : "";
    engine::Diag("RESOURCE LOADING...");

    pugi::xml_document resource;
    // Resource, config and strings are read in that order, each from its own file in dir.
    OpenTable(resource, dir, "resource.xml", DefaultResourceText(), &SaveDefaultResource);
    ReadResource(resource);

    engine::Diag("load config...");
    pugi::xml_document config;
    OpenTable(config, dir, "config.xml", DefaultConfigText(false), &SaveDefaultConfig);
    ReadConfig(config);

    // strings.xml is read whatever the language: it is the game's own table, and the other one's
    // file is only made once somebody plays in English.
    engine::Diag("load strings...");
    LoadStrings(Language::Russian);
    // The chosen language's table is loaded only if it is not Russian, which the line before has
    // already loaded.
    if (gLanguage != Language::Russian) LoadStrings(gLanguage);
    ShowTexts(gLanguage);

    engine::Diag("RESOURCE LOADING   OK");
}

// A language is read at most once after each LoadConfig or ResetConfigToDefaults; later switches
// only copy its slot.
void SetLanguage(Language language) {
    if (!TablesOf(language).loaded) LoadStrings(language);
    ShowTexts(language);
}

Language CurrentLanguage() { return gLanguage; }

void ResetConfigToDefaults() {
    ReleaseTexts();
    for (TableTexts& t : gTables) t = TableTexts{};
    // Clearing gFromFiles makes a later SetLanguage build the other language's defaults instead of
    // reading files.
    gFromFiles = false;
    gTablesDir.clear();
    pugi::xml_document resource;
    BuildDefaultResource(resource);
    ReadResource(resource);
    pugi::xml_document config;
    BuildDefaultConfig(config, false);
    ReadConfig(config);
    LoadStrings(Language::Russian);
    // The language in use goes back to Russian, whatever it was before.
    ShowTexts(Language::Russian);
}

const char* EffectiveCompanyName() {
    return UsableFolderName(gTuning.companyName) ? gTuning.companyName : jigsaw::kCompanyName;
}

const char* EffectiveProductName() {
    return UsableFolderName(gTuning.productName) ? gTuning.productName : jigsaw::kProductName;
}

// The caller owns the returned document. A null name gives an empty document, and a plain file is
// loaded when the pack is not open. nullptr comes back only when the pack lacks the name.
pugi::xml_document* GetXML(engine::PackReader& pack, const char* name) {
    auto* doc = new pugi::xml_document;
    if (!name) return doc;
    if (!pack.IsPack() || !pack.IsOpen()) {
        engine::LoadXmlFile(*doc, name);
        return doc;
    }
    const std::optional<std::vector<char>> bytes = pack.Read(name);
    if (!bytes) {
        delete doc;
        return nullptr;
    }
    engine::LoadXmlBuffer(*doc, bytes->data(), bytes->size());
    return doc;
}

namespace {
// Code that runs without LoadConfig (tools, tests) still finds every table filled.
const bool kDefaultsInPlace = (ResetConfigToDefaults(), true);
}  // namespace
