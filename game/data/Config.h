#pragma once
// The game's start-up tables: resource.xml (file and pack names), config.xml (numbers and
// colours) and the texts, strings.xml in Russian and strings.en.xml in English. LoadConfig fills
// them once, before any other thread exists; afterwards everybody only reads them.
//
// Their members are listed, with their element names and default values, in ResourceTable.inc,
// TuningTable.inc and TextTable.inc beside this header.
#include "game/data/Language.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class PackReader;
}

namespace pugi {
class xml_document;
}

// --- resource.xml: file and pack names, and the four font spacings ---
struct ResourceTable {
#define RES_FIRST(element, member, value) const char* member = nullptr;
#define RES_ITEM(group, element, member, value) const char* member = nullptr;
#define RES_BOOK(element, row, column, value)
#define RES_FONT(group, element, member, value, spacingMember, spacing) \
    const char* member = nullptr;                                       \
    int spacingMember = 0;
#define RES_ONE(group, member, value) const char* member = nullptr;
#include "game/data/ResourceTable.inc"
#undef RES_FIRST
#undef RES_ITEM
#undef RES_BOOK
#undef RES_FONT
#undef RES_ONE

    // The open book drawn as three rows of five slices.
    const char* bookSlices[3][5] = {};
};

// --- config.xml: numbers and colours; every row of TuningTable.inc names one member ---
struct TuningTable {
    int whitePlateMargin = 0;
    int mainTextColor = 0;  // colours are ARGB, held as a signed int
    int toolTipBorderColor = 0;
    int toolTipFillColor = 0;
    int dialogVeilColor = 0;
    float okCancelButtonsDrop = 0.0f;
    int maxSaves = 0;
    int deleteSaves = 0;
    float resolutionConfirmSeconds = 0.0f;
    float tileInfoDelaySeconds = 0.0f;
    int tableColors[4] = {};

    struct Book {
        float maxTileTilt = 0.0f;
        int offsetFromPage = 0;
        float tileSizeFraction = 0.0f;
        int tileMargin = 0;
        int tileOffset = 0;
        float tileHitScale = 0.0f;
        float pageLeft = 0.0f;  // the page's corners as fractions of the book
        float pageTop = 0.0f;
        float pageRight = 0.0f;
        float pageBottom = 0.0f;
    } book;

    // Each trophy's levels, lowest first.
    struct TrophyLevels {
        int collector[5] = {};
        int jigsawMaster[3] = {};
        int endurance[4] = {};
        int meditation[4] = {};
        int inconstancy[4] = {};
        int sage[6] = {};
    } trophyThresholds;

    // Read by hand: not written into a default config.xml.
    const char* productName = nullptr;  // empty unless config.xml carries product
    const char* companyName = nullptr;  // empty unless config.xml carries company
    int splashColor = 0;                // ARGB; 0xFF000000 when config.xml has no color_splash
};

// --- strings.xml / strings.en.xml: one language's texts ---
struct TextTable {
#define STR(key, member, value) const char* member = nullptr;
#define STR_UNWRITTEN(key, member) const char* member = nullptr;
#define STR_CATEGORIES()
#include "game/data/TextTable.inc"
#undef STR
#undef STR_UNWRITTEN
#undef STR_CATEGORIES

    // Book tab titles, one per picture category, in document order.
    std::vector<std::string> categoryTitles;

    // Optional texts: null unless the table has copyright1 / copyright_title.
    struct Offset {
        int x = 0;
        int y = 0;
    };
    const char* copyright = nullptr;
    Offset copyrightPos;
    const char* copyrightTitle = nullptr;
    Offset copyrightTitlePos;
};

// The tables in use. Texts() is the current language's; a switch of language replaces it whole.
const ResourceTable& Resources();
const TuningTable& Tuning();
const TextTable& Texts();

// --- pack passwords: built into the program, never in resource.xml ---
inline constexpr const char* kEditionPack = "DATA/editions";
inline constexpr const char* kLoadingPackPassword = "qelm7";
inline constexpr const char* kMenuPackPassword = "qelm7";
inline constexpr const char* kBookPackPassword = "qelm7";
inline constexpr const char* kTablePackPassword = "qelm7";
inline constexpr const char* kPocketPackPassword = "qelm7";
inline constexpr const char* kGuiPackPassword = "qelm7";
inline constexpr const char* kTrophyPackPassword = "qelm7";
inline constexpr const char* kEffectsPackPassword = "qelm7";
inline constexpr const char* kFontsPackPassword = "qelm7";
inline constexpr const char* kEditionPackPassword = "qelm7";
inline constexpr const char* kPicturePackPassword = "qelm7";
inline constexpr const char* kSoundPackPassword = "lumen.ogg";

// Reads the three tables from `dir` (null or "" = the working folder), and the text table of the
// current language when that is not Russian. A missing table is first written there with its
// defaults; when that write fails the defaults are used from memory. Texts that do not take the
// printf arguments of their defaults are replaced by the defaults (and texts without a default
// may hold no conversion at all), so every text can be handed to a formatting function; a text
// strings.en.xml lacks is its built-in English one. Text pointers taken before a call are no
// longer valid after it (and after ResetConfigToDefaults); the game calls it once, before
// anything reads them.
void LoadConfig(const char* dir = nullptr);

// Makes the other language's texts the ones Texts() gives, reading its table (from where
// LoadConfig found the tables, written there first when missing) the first time it is needed;
// without LoadConfig the built-in texts. Pointers taken before stay valid. Main thread only, and
// never while the loading thread runs.
void SetLanguage(jigsaw::Language language);
jigsaw::Language CurrentLanguage();
// "strings.xml" or "strings.en.xml".
const char* StringsTableName(jigsaw::Language language);

// Each writes its default table into `dir` (null or "" = the working folder), atomically.
// True when the file was written.
bool SaveDefaultResource(const char* dir = nullptr);
bool SaveDefaultConfig(const char* dir = nullptr);
bool SaveDefaultStrings(const char* dir = nullptr);  // Russian
bool SaveDefaultStrings(const char* dir, jigsaw::Language language);

// The tables as the game ships them: resource.xml and both text tables are the defaults,
// config.xml the defaults plus the game's company and product names. True when all were written.
bool WriteShippedTables(const char* dir);

// Texts the shipped strings.xml carries instead of the defaults: the book's category titles (one
// per picture category) and single texts by key. Unknown keys are refused.
struct ShippedTexts {
    std::vector<std::string> categories;
    std::vector<std::pair<std::string, std::string>> texts;
};
bool WriteShippedTables(const char* dir, const ShippedTexts& texts, std::string* error = nullptr);
bool WriteShippedTables(const char* dir, const ShippedTexts& russian, const ShippedTexts& english,
                        std::string* error = nullptr);

// The default documents as text, exactly as the writers save them.
std::string DefaultResourceText();
std::string DefaultConfigText(bool withIdentity = false);
std::string DefaultStringsText();  // Russian
std::string DefaultStringsText(jigsaw::Language language);

// Puts every table back to its built-in defaults (what LoadConfig yields from default files), in
// Russian.
// The tables start out this way, so code that runs without LoadConfig still sees sane values.
void ResetConfigToDefaults();

// The folder names for the per-user paths: the configured company / product, or the game's own
// name when the configured text is empty or is not usable as one folder name.
const char* EffectiveCompanyName();
const char* EffectiveProductName();

// Opens an XML document from `pack`, or from the working folder when `pack` is a reader of plain
// files or could not be opened. The caller deletes the result. Null when the pack is open but
// lacks the file or the file cannot be read.
pugi::xml_document* GetXML(engine::PackReader& pack, const char* name);
