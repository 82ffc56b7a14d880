// The player's language. The game's texts (boxes, the options dialog, the
// version box, the window title) are written in Japanese; a player whose
// language is not Japanese reads them from the English message catalogue.
#pragma once
#include <string>

enum class Language { JAPANESE, ENGLISH };

// The language the standard variables ask for (null or empty means unset).
// LC_ALL, else LC_MESSAGES, else LANG names the locale. LANGUAGE, a list of
// languages separated by colons, comes first unless the locale is unset, "C"
// or "POSIX" (gettext ignores it there too): its first entry that is Japanese
// or English decides. Otherwise the locale's language does. Japanese ("ja",
// "ja_JP.UTF-8", ...) gives Japanese; every other language gives English.
Language LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from this process's environment.
Language LanguageOfThisProcess();

// Shows the game's texts in language from now on. English reads its
// catalogue, CATALOGUE_NAME under <folder>/en/LC_MESSAGES/, from the first of
// the program folder's locale/ (a build) and ../share/locale/ (an
// installation) that has one. False when no catalogue could be read: the
// texts then stay Japanese, never empty.
bool SelectLanguage(Language language, const std::string& programFolder);
Language ShownLanguage();
inline constexpr const char* CATALOGUE_NAME = "korvel.mo";

// One of the game's Japanese texts in the player's language: the catalogue's
// translation, or the text itself when it has none.
const char* PlayerText(const char* japanese);
// The same for a printf format. A translation whose conversions differ from
// the original's is not used, so a damaged catalogue cannot make printf read
// arguments it was not given.
const char* PlayerFormat(const char* japaneseFormat);
// Marks a Japanese text kept in a table for the catalogue; whoever shows it
// passes it through PlayerText.
constexpr const char* PlayerTextMark(const char* japanese) { return japanese; }
