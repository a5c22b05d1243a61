#pragma once
// The two languages the game speaks. Russian is the game's own and the default; English is for
// players who do not read it. The choice belongs to the machine (game.xml), not to a player.
#include <optional>
#include <string_view>

namespace jigsaw {

enum class Language { Russian, English };

// The language a locale asks for, from the values of LC_ALL, LC_MESSAGES and LANG (null when
// unset), the first set and non-empty one winning as in the C library: a Russian locale ("ru",
// "ru_RU.UTF-8", "ru_UA@...") gives Russian, any other named locale English, and no locale at
// all ("C", "POSIX", their ".UTF-8" forms, or nothing set) the game's own Russian.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
Language LanguageFromEnvironment();

// The language's name in itself, as the settings window offers it whatever language is in use.
const char* LanguageName(Language language);

// The code game.xml keeps: "ru" or "en".
const char* LanguageCode(Language language);
// Nullopt for anything but those two codes.
std::optional<Language> LanguageFromCode(std::string_view code);

// The language a start uses: the one remembered in game.xml (its code, empty when none was
// chosen yet), else the environment's locale.
Language StartLanguage(std::string_view remembered);

}  // namespace jigsaw
