// Choosing the player's language and looking the game's texts up in its
// catalogue. The catalogue is read by our own reader rather than through the C
// library's gettext: that one follows the process locale, and a player whose
// English locale is not generated on the machine would get Japanese.
#include "services/language.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "services/catalogue.h"

namespace {
Language shown = Language::JAPANESE;
MessageCatalogue catalogue;

bool Set(const char* value) { return value && *value; }

// "ja_JP.UTF-8" and "ja@x" name the language "ja".
std::string_view LanguageCode(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsPlainCLocale(std::string_view locale) { return locale == "C" || locale == "POSIX"; }

// The conversions of a printf format, in order, flags and widths included.
std::string Conversions(const char* format) {
  std::string out;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    const char* start = p++;
    if (*p == '%') continue;
    while (*p && !std::strchr("diouxXeEfFgGaAcspn", *p)) ++p;
    if (!*p) return out + "<cut>";
    out.append(start, static_cast<size_t>(p - start + 1));
    out += '|';
  }
  return out;
}
}  // namespace

Language LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : nullptr;
  if (!locale || IsPlainCLocale(locale)) return Language::ENGLISH;
  if (Set(language)) {
    std::string_view list(language);
    while (!list.empty()) {
      size_t colon = list.find(':');
      std::string_view code = LanguageCode(list.substr(0, colon));
      if (code == "ja") return Language::JAPANESE;
      if (code == "en") return Language::ENGLISH;
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  return LanguageCode(locale) == "ja" ? Language::JAPANESE : Language::ENGLISH;
}

Language LanguageOfThisProcess() {
  return LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}

bool SelectLanguage(Language language, const std::string& programFolder) {
  shown = Language::JAPANESE;
  catalogue.Clear();
  if (language == Language::JAPANESE) return true;
  std::string folder = programFolder.empty() || programFolder.back() == '/' ? programFolder : programFolder + '/';
  for (const char* root : {"locale/", "../share/locale/"}) {
    if (catalogue.Load(folder + root + "en/LC_MESSAGES/" + CATALOGUE_NAME) && !catalogue.Empty()) {
      shown = Language::ENGLISH;
      return true;
    }
  }
  return false;
}

Language ShownLanguage() { return shown; }

const char* PlayerText(const char* japanese) {
  const char* translated = catalogue.Find(japanese);
  return translated ? translated : japanese;
}

const char* PlayerFormat(const char* japaneseFormat) {
  const char* translated = catalogue.Find(japaneseFormat);
  if (!translated || Conversions(translated) != Conversions(japaneseFormat)) return japaneseFormat;
  return translated;
}
