#pragma once
// The texts the player reads, in the game's two languages. Every text is written in the
// data and the code in Chinese, the game's own language; the table gives each its English.
// A label shows `Shown(text)`: the text in the chosen language, found by either of its
// two (the few texts the game keeps in English, like "Picked", are found by their English),
// and the text unchanged when the table has no entry (numbers, names, texts built by code,
// which translate their own pieces with `Tr` and `TrFormat`).
//
// The table is every `*.json` file of data/text/ (one per source: the menus' texts, the
// story's captions, the conversations), each `{"texts": [{"zh": "...", "en": "..."}, ...]}`.
// The choice is saved under kLanguageKey ("zh" or "en"); on the first start it follows the
// system's language (see ChooseForFirstStart).
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class SettingsStore;

enum class GameLanguage { Chinese, English };

class TextTable {
  public:
    static constexpr const char* kLanguageKey = "language";

    // Reads every table file of `dir`, replacing what was loaded. A damaged file or entry is
    // skipped with one error line naming the file (and the entry's index); a Chinese text
    // listed twice keeps its first English with a warning.
    static void LoadDir(const std::filesystem::path& dir);
    // Adds one entry (tests, and the loader).
    static void Add(std::string zh, std::string en);
    static void Clear();
    static std::size_t Size();
    // The English of a Chinese text; null when the table has none.
    static const std::string* English(std::string_view zh);
    // Every loaded entry, in load order (for the completeness checks).
    struct Entry {
        std::string zh, en;
    };
    static const std::vector<Entry>& Entries();

    static GameLanguage Current();
    static void SetCurrent(GameLanguage language);
    static std::string_view Code(GameLanguage language);  // "zh" / "en"
    static bool FromCode(std::string_view code, GameLanguage& out);

    // The language for a first start from the system's preferred locales, best first
    // ("zh_CN", "en-US", "de", ...): the first that names Chinese or English decides; another
    // language gives English, which more players read than Chinese; none at all (a "C"
    // locale) keeps the game's own Chinese.
    static GameLanguage ForSystemLocales(const std::vector<std::string>& locales);
    // The system's preferred locales, best first (empty when it names none).
    static std::vector<std::string> SystemLocales();

    // At start: the saved choice, or on the first start the system's language, which is
    // then saved so later starts keep it. `forced` (the command line) decides this run only.
    static void ChooseAtStart(SettingsStore& settings, const GameLanguage* forced);
    // The player's choice in the settings: shown at once and saved.
    static void Choose(SettingsStore& settings, GameLanguage language);

    // What a label shows for `text` in the current language.
    static std::string_view Shown(std::string_view text);
};

// A text of the code in the current language (the text itself when it has no entry).
std::string_view Tr(std::string_view text);
// A text with places {0}, {1}, ...: the template in the current language, filled.
std::string TrFormat(std::string_view zhTemplate, std::initializer_list<std::string_view> args);

}  // namespace ms
