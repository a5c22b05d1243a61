/*
 * Maps locale settings and the game.xml code to one of the two languages. The first non-empty of
 * LC_ALL, LC_MESSAGES and LANG decides, by its language part alone. StartLanguage prefers a valid
 * remembered code and otherwise falls back to the environment.
 */
#include "game/data/Language.h"

#include <cstdlib>
#include <string>

namespace jigsaw {

namespace {

// The language part of a locale name: what comes before the territory, codeset or modifier.
std::string_view LanguagePart(std::string_view locale) {
    const auto end = locale.find_first_of("_.@");
    return locale.substr(0, end);
}

}  // namespace

Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            chosen = v;
            break;
        }
    if (!chosen) return Language::Russian;
    const std::string_view part = LanguagePart(chosen);
    // Example: "C.UTF-8" cuts to "C" and "ru_RU.UTF-8" to "ru", both giving Russian; "de_DE" gives
    // "de", which is English; "_x" leaves an empty part, treated as no locale.
    if (part == "C" || part == "POSIX" || part.empty()) return Language::Russian;
    return part == "ru" ? Language::Russian : Language::English;
}

Language LanguageFromEnvironment() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

const char* LanguageName(Language language) { return language == Language::English ? "English" : "Русский"; }

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ru"; }

std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "ru") return Language::Russian;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language StartLanguage(std::string_view remembered) {
    if (const auto chosen = LanguageFromCode(remembered)) return *chosen;
    return LanguageFromEnvironment();
}

}  // namespace jigsaw
