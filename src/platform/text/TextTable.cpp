/*
 * Keeps one process-wide table of Chinese and English text pairs and answers lookups against the
 * language currently set. LoadDir fills it from JSON files by way of Add, which also builds an
 * index for each language; Shown reads those indexes, and Tr and TrFormat go through Shown.
 * ChooseAtStart settles the language from the saved setting or the system's locales, and until it
 * or SetCurrent runs the language is Chinese. The table has no lock, so loading must not overlap
 * with lookups from another thread.
 */
#include "platform/text/TextTable.h"

#include <SDL_locale.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/Trace.h"
#include "platform/data/JsonFile.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace ms {
namespace {

// Both maps hold positions in entries rather than pointers, because entries may reallocate as it
// grows. Entries are only appended or cleared together with the maps, which keeps the positions
// valid.
struct Table {
    std::vector<TextTable::Entry> entries;
    std::map<std::string, std::size_t, std::less<>> byChinese;
    std::map<std::string, std::size_t, std::less<>> byEnglish;
    GameLanguage current = GameLanguage::Chinese;
};

// Built on the first call, so code that runs during static initialization can already use the
// table.
Table& TheTable() {
    static Table table;
    return table;
}

// "zh_CN.UTF-8", "zh-Hans", "en_GB" -> "zh", "zh", "en"; "" for "C" and "POSIX".
std::string LanguagePart(std::string_view locale) {
    // With no separator, end is npos and substr takes the whole string, so "de" stays "de".
    // "C.UTF-8" is cut to "C" and then counts as no language.
    const std::size_t end = locale.find_first_of("_-.@");
    std::string lang(locale.substr(0, end));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool none = lang.empty() || lang == "c" || lang == "posix";
    return none ? std::string() : lang;
}

// The constant exists for its initializer, which registers the lambda without any caller. The
// lambda looks up the language each time it runs, so a later change shows.
const int kTraced = Trace::AddContributor(
    [](nlohmann::json& frame) { frame["language"] = std::string(TextTable::Code(TextTable::Current())); });

}  // namespace

// The current language is kept, so reloading the texts does not undo the player's choice.
void TextTable::Clear() {
    TheTable().entries.clear();
    TheTable().byChinese.clear();
    TheTable().byEnglish.clear();
}

std::size_t TextTable::Size() { return TheTable().entries.size(); }

const std::vector<TextTable::Entry>& TextTable::Entries() { return TheTable().entries; }

void TextTable::Add(std::string zh, std::string en) {
    Table& t = TheTable();
    // Returning before any container changes keeps the maps and entries in step.
    if (t.byChinese.count(zh) > 0) {
        Log::Warning("text table: \"" + zh + "\" is listed twice; its first English is kept");
        return;
    }
    // Both positions are taken before push_back, so they name the slot the new entry is about to
    // fill. The strings are copied into the maps first because push_back moves them away.
    t.byChinese.emplace(zh, t.entries.size());
    t.byEnglish.emplace(en, t.entries.size());  // the first of two equal Englishes answers
    t.entries.push_back({std::move(zh), std::move(en)});
}

void TextTable::LoadDir(const std::filesystem::path& dir) {
    Clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Error("text table: no folder " + dir.string() + "; every text shows in Chinese");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Order matters because Add keeps the first of two equal Chinese texts: a pair in "a.json"
    // wins over one in "b.json".
    std::sort(files.begin(), files.end());  // the same order on every system
    for (const auto& file : files) {
        std::string error;
        std::optional<nlohmann::json> doc = JsonFile::Read(file, error);
        if (!doc) {
            Log::Error("text table " + file.filename().string() + ": " + error);
            continue;
        }
        const auto texts = doc->find("texts");
        if (!doc->is_object() || texts == doc->end() || !texts->is_array()) {
            Log::Error("text table " + file.filename().string() + ": field \"texts\" must be a list");
            continue;
        }
        for (std::size_t i = 0; i < texts->size(); ++i) {
            const nlohmann::json& e = (*texts)[i];
            // The order of the checks matters: indexing a const JSON object with a missing key is
            // undefined, so contains comes before each lookup, and is_string before get, which
            // throws on another type.
            const bool ok = e.is_object() && e.contains("zh") && e["zh"].is_string() && e.contains("en") &&
                            e["en"].is_string() && !e["zh"].get<std::string>().empty() &&
                            !e["en"].get<std::string>().empty();
            if (!ok) {
                Log::Error("text table " + file.filename().string() + ": entry " + std::to_string(i) +
                           " needs a non-empty \"zh\" and \"en\"");
                continue;
            }
            Add(e["zh"].get<std::string>(), e["en"].get<std::string>());
        }
    }
}

// The pointer leads into the table and holds only until the next Add, Clear or LoadDir.
const std::string* TextTable::English(std::string_view zh) {
    const Table& t = TheTable();
    const auto it = t.byChinese.find(zh);
    return it == t.byChinese.end() ? nullptr : &t.entries[it->second].en;
}

GameLanguage TextTable::Current() { return TheTable().current; }
void TextTable::SetCurrent(GameLanguage language) { TheTable().current = language; }

std::string_view TextTable::Code(GameLanguage language) {
    return language == GameLanguage::English ? "en" : "zh";
}

// Matches the exact lower-case codes; on false, out is left untouched.
bool TextTable::FromCode(std::string_view code, GameLanguage& out) {
    if (code == "zh") {
        out = GameLanguage::Chinese;
        return true;
    }
    if (code == "en") {
        out = GameLanguage::English;
        return true;
    }
    return false;
}

// The first locale with a language part decides alone. For "C", "de_DE", "zh_CN", the "C" is
// skipped and "de" gives English; "zh_CN" is not reached.
GameLanguage TextTable::ForSystemLocales(const std::vector<std::string>& locales) {
    for (const std::string& l : locales) {
        const std::string lang = LanguagePart(l);
        if (lang.empty()) continue;
        return lang == "zh" ? GameLanguage::Chinese : GameLanguage::English;
    }
    return GameLanguage::Chinese;
}

std::vector<std::string> TextTable::SystemLocales() {
    // The POSIX order of the message locale first: LANGUAGE (a list), then LC_ALL,
    // LC_MESSAGES, LANG. SDL reads only LANG and LANGUAGE there, so it answers only where
    // the environment names nothing (the systems that keep the choice elsewhere).
    std::vector<std::string> out;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        // Empty items are dropped: "zh_CN::en" yields "zh_CN" and "en". A trailing colon leaves
        // rest empty, which ends the loop.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (colon != 0) out.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) out.emplace_back(v);
    // One usable name is enough to return the whole list. If there are only names like "C", they
    // stay in front of SDL's answers, and ForSystemLocales skips them.
    for (const std::string& l : out)
        if (!LanguagePart(l).empty()) return out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The list ends at an entry whose language is null; country may be null as well. One
        // SDL_free releases the whole list, so the names are copied out before it.
        for (const SDL_Locale* l = list; l->language; ++l) {
            std::string name = l->language;
            if (l->country) name.append("_").append(l->country);
            out.push_back(std::move(name));
        }
        SDL_free(list);
    }
    return out;
}

void TextTable::ChooseAtStart(SettingsStore& settings, const GameLanguage* forced) {
    GameLanguage saved = GameLanguage::Chinese;
    if (settings.HasKey(kLanguageKey)) {
        const std::string code = settings.GetString(kLanguageKey);
        if (!FromCode(code, saved)) {
            Log::Warning("settings: \"" + std::string(kLanguageKey) + "\" is \"" + code +
                         "\", neither \"zh\" nor \"en\"; the system's language is used");
            saved = ForSystemLocales(SystemLocales());
            // Replaces the unreadable code, so the next start finds a valid one and does not warn
            // again.
            settings.SetString(kLanguageKey, Code(saved));
        }
    } else {
        saved = ForSystemLocales(SystemLocales());
        settings.SetString(kLanguageKey, Code(saved));
    }
    // The forced language reaches only the current setting; what was stored above comes from
    // saved.
    SetCurrent(forced ? *forced : saved);
}

void TextTable::Choose(SettingsStore& settings, GameLanguage language) {
    SetCurrent(language);
    settings.SetString(kLanguageKey, Code(language));
}

// The result views either the caller's own text or an entry in the table, so it must not outlive
// the argument or a later Add, Clear or LoadDir.
std::string_view TextTable::Shown(std::string_view text) {
    const Table& t = TheTable();
    if (text.empty()) return text;
    // Most texts are written in Chinese; the few the game keeps in English ("Picked",
    // "Choose") are found by their English.
    if (t.current == GameLanguage::English) {
        const auto it = t.byChinese.find(text);
        return it == t.byChinese.end() ? text : std::string_view(t.entries[it->second].en);
    }
    const auto it = t.byEnglish.find(text);
    return it == t.byEnglish.end() ? text : std::string_view(t.entries[it->second].zh);
}

std::string_view Tr(std::string_view text) { return TextTable::Shown(text); }

std::string TrFormat(std::string_view zhTemplate, std::initializer_list<std::string_view> args) {
    const std::string_view pattern = Tr(zhTemplate);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit between braces is a place; "{10}" or a lone "{" is copied as
        // written. The bound on i + 2 keeps a brace near the end from reading past the pattern.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '0');
            // A place without a matching argument vanishes from the result. Arguments may come in
            // any order or repeat: "{1}/{0}" with "3" and "8" gives "8/3". Inserted text is not
            // scanned for places.
            if (n < args.size()) out += *(args.begin() + n);
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace ms
