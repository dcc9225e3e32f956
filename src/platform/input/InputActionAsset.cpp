/*
 * Builds action maps from JSON text and lets a separate override file change which controls they
 * use. Loading is lenient: a bad map, action or binding is logged and skipped while the rest is
 * kept, and even an unusable file yields an asset, just an empty one. Overrides are strict: one
 * bad entry rejects the whole file and no binding changes. Within a map the actions are read
 * before the bindings, since a binding names its action.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/data/JsonFile.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/text/TextCompare.h"

namespace ms {
namespace {

using nlohmann::json;

// A player's override file holds a few dozen entries; anything far larger is not one.
constexpr std::size_t kMaxOverrideBytes = 1u << 20;

// A missing key and a value of another type both give the fallback without a message, so a caller
// that needs the key has to test the result.
std::string StringOr(const json& object, const char* key, std::string fallback = {}) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool IsTrue(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::optional<InputAction::Type> ParseActionType(std::string_view text) {
    if (EqualsNoCase(text, "Button")) return InputAction::Type::Button;
    if (EqualsNoCase(text, "Value")) return InputAction::Type::Value;
    if (EqualsNoCase(text, "PassThrough")) return InputAction::Type::PassThrough;
    return std::nullopt;
}

}  // namespace

// Does not return null: a file that cannot be read is logged and gives an asset with no maps, in
// which lookups find nothing.
std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::filesystem::path& file) {
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->source_ = file.generic_string();
    std::string error;
    std::optional<std::string> text = JsonFile::ReadText(file, error);
    if (!text) {
        Log::Error("input map " + error + "; no actions loaded");
        return asset;
    }
    asset->Parse(*text);
    return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string_view source) {
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->source_ = std::string(source);
    asset->Parse(text);
    return asset;
}

// Each failed check returns before a map is added. The name is read ahead of the "maps" check, so
// an asset without maps can still have a name.
void InputActionAsset::Parse(std::string_view text) {
    std::string error;
    std::optional<json> root = JsonFile::Parse(text, source_, error);
    if (!root) {
        Log::Error("input map " + error + "; no actions loaded");
        return;
    }
    if (!root->is_object()) {
        Log::Error("input map '" + source_ + "': the top level is not an object; no actions loaded");
        return;
    }
    name_ = StringOr(*root, "name");
    auto maps = root->find("maps");
    if (maps == root->end() || !maps->is_array()) {
        Log::Error("input map '" + source_ + "': no \"maps\" list; no actions loaded");
        return;
    }
    for (size_t i = 0; i < maps->size(); ++i) ParseMap((*maps)[i], i);
}

// The parameter hides the type name json inside this body, which is why the elements below are
// declared auto.
void InputActionAsset::ParseMap(const json& json, size_t mapIndex) {
    const std::string where = "input map '" + source_ + "': ";
    if (!json.is_object()) {
        Log::Warning(where + "map " + std::to_string(mapIndex) + " is not an object; skipped");
        return;
    }
    const std::string name = StringOr(json, "name");
    if (name.empty()) {
        Log::Warning(where + "map " + std::to_string(mapIndex) + " has no \"name\"; skipped");
        return;
    }
    // The lookup ignores case and also matches ids, so "player" after "Player" counts as a repeat;
    // the first definition stays.
    if (FindActionMap(name)) {
        Log::Warning(where + "map '" + name + "' is defined twice; the second is skipped");
        return;
    }
    auto actions = json.find("actions");
    if (actions == json.end() || !actions->is_array()) {
        Log::Warning(where + "map '" + name + "' has no \"actions\" list; skipped");
        return;
    }
    // Added only after the checks above, so a rejected map leaves no trace. Each map is its own
    // heap object, so its address survives growth of the list.
    maps_.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(*this, name, StringOr(json, "id"))));
    InputActionMap& map = *maps_.back();
    const std::string inMap = where + "map '" + name + "', ";

    for (size_t j = 0; j < actions->size(); ++j) {
        const auto& action = (*actions)[j];
        const std::string actionName = action.is_object() ? StringOr(action, "name") : std::string();
        if (actionName.empty()) {
            Log::Warning(inMap + "action " + std::to_string(j) + " has no \"name\"; skipped");
            continue;
        }
        if (map.FindAction(actionName)) {
            Log::Warning(inMap + "action '" + actionName + "' is defined twice; the second is skipped");
            continue;
        }
        // No "type" means Button without a message; a type that is not text or not one of the
        // three names also ends as Button, but with a warning.
        InputAction::Type type = InputAction::Type::Button;
        if (auto it = action.find("type"); it != action.end()) {
            std::optional<InputAction::Type> parsed =
                it->is_string() ? ParseActionType(it->get<std::string>()) : std::nullopt;
            if (parsed) {
                type = *parsed;
            } else {
                Log::Warning(inMap + "action '" + actionName + "': unknown type " + it->dump() +
                             " (Button, Value or PassThrough); taken as Button");
            }
        }
        map.AddAction(actionName, StringOr(action, "id"), type);
    }

    // A map without "bindings" is accepted and keeps its actions, which then have no controls.
    auto bindings = json.find("bindings");
    if (bindings == json.end()) return;
    if (!bindings->is_array()) {
        Log::Warning(inMap + "\"bindings\" is not a list; no bindings loaded");
        return;
    }
    for (size_t k = 0; k < bindings->size(); ++k) {
        const auto& binding = (*bindings)[k];
        const std::string at = inMap + "binding " + std::to_string(k) + ": ";
        if (!binding.is_object()) {
            Log::Warning(at + "not an object; skipped");
            continue;
        }
        if (IsTrue(binding, "isComposite") || IsTrue(binding, "isPartOfComposite")) {
            Log::Warning(at + "composite bindings are not supported; skipped");
            continue;
        }
        const std::string pathText = StringOr(binding, "path");
        const std::string actionName = StringOr(binding, "action");
        InputAction* action = map.FindAction(actionName);
        if (!action) {
            Log::Warning(at + "no action '" + actionName + "' in this map; skipped");
            continue;
        }
        std::optional<ControlPath> path = ControlPath::Parse(pathText);
        if (!path) {
            Log::Warning(at + "unknown control path '" + pathText + "'; skipped");
            continue;
        }
        // Skipped bindings are not added, so the index in an override file counts only the loaded
        // bindings of an action.
        map.AddBinding(*action, std::move(*path), StringOr(binding, "id"));
    }
}

// Names match without regard to case, ids exactly. The empty test keeps a map without an id from
// matching an empty search text.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& map : maps_) {
        if (EqualsNoCase(map->name(), nameOrId) || (!map->id().empty() && map->id() == nameOrId))
            return map.get();
    }
    return nullptr;
}

// Split at the first slash: "PlayerControl/Jump" looks for "Jump" in that one map and gives null
// if the map is unknown, while plain "Jump" returns the first hit in load order.
InputAction* InputActionAsset::FindAction(std::string_view path) const {
    if (const size_t slash = path.find('/'); slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : maps_) {
        if (InputAction* action = map->FindAction(path)) return action;
    }
    return nullptr;
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps_) map->Disable();
}

void InputActionAsset::Update(const InputDevices& devices) {
    for (const auto& map : maps_) map->Update(devices);
}

// Works in two passes: the first checks every entry and collects the changes, the second applies
// them, so a refusal leaves the bindings as they were. A file that does not exist returns false
// without a message.
bool InputActionAsset::ApplyOverrides(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    const std::string where = "input overrides '" + file.generic_string() + "': ";
    std::string error;
    std::optional<std::string> text = JsonFile::ReadText(file, error, kMaxOverrideBytes);
    // Every control object of the game applies the same file: a fault is told once per
    // content of the file, not once per reader.
    static std::map<std::string, std::string> refusedText;
    const std::string key = file.generic_string();
    // Gives false in each case, so a check can end with one return. If the file could not be read
    // there is no text to compare, and the warning is logged each time.
    const auto refuse = [&](const std::string& line) {
        if (text) {
            // try_emplace stores the text when the key is new. If the same text was refused
            // before, the call ends quietly; a changed text replaces the stored one and is
            // reported.
            auto [it, fresh] = refusedText.try_emplace(key, *text);
            if (!fresh && it->second == *text) return false;
            it->second = *text;
        }
        Log::Warning(line + "; no override applied");
        return false;
    };
    if (!text) return refuse("input overrides " + error);
    std::optional<json> root = JsonFile::Parse(*text, key, error);
    if (!root) return refuse("input overrides " + error);
    if (!root->is_object()) return refuse(where + "the top level is not an object");
    auto list = root->find("overrides");
    if (list == root->end() || !list->is_array()) return refuse(where + "no \"overrides\" list");

    struct Change {
        InputAction* action;
        int binding;
        ControlPath path;
    };
    std::vector<Change> changes;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        const std::string at = "override " + std::to_string(i) + ": ";
        if (!entry.is_object()) return refuse(where + at + "not an object");
        auto action = entry.find("action");
        auto binding = entry.find("binding");
        auto path = entry.find("path");
        if (action == entry.end() || !action->is_string())
            return refuse(where + at + "\"action\" is missing or not text");
        if (binding == entry.end() || !binding->is_number_integer())
            return refuse(where + at + "\"binding\" is missing or not a whole number");
        if (path == entry.end() || !path->is_string())
            return refuse(where + at + "\"path\" is missing or not text");
        const std::string actionName = action->get<std::string>();
        InputAction* target = FindAction(actionName);
        if (!target) return refuse(where + at + "no action '" + actionName + "'");
        // Kept wide until the range is checked: 4294967296 cut to a 32-bit int would be 0 and
        // pass. The index is a position among this action's bindings, not in the map's list.
        const long long index = binding->get<long long>();
        if (index < 0 || index >= target->bindingCount())
            return refuse(where + at + "action '" + actionName + "' has no binding " + std::to_string(index));
        const std::string pathText = path->get<std::string>();
        std::optional<ControlPath> control = ControlPath::Parse(pathText);
        if (!control) return refuse(where + at + "unknown control path '" + pathText + "'");
        changes.push_back({target, static_cast<int>(index), std::move(*control)});
    }
    for (const Change& change : changes)
        change.action->map().SetBindingPath(*change.action, change.binding, change.path);
    // Forgets an earlier refusal, so the same bad text is reported again if it comes back.
    refusedText.erase(key);
    Log::Info(where + "applied " + std::to_string(changes.size()) + " binding override(s)");
    return true;
}

// Writes the form ApplyOverrides reads: an object with an "overrides" array of action, binding and
// path. The entries are written as given; they are checked when the file is applied.
bool InputActionAsset::SaveOverrides(const std::filesystem::path& file,
                                     const std::vector<Override>& overrides) {
    std::error_code ec;
    // No overrides means no file. Removing one that does not exist sets no error, so that counts
    // as success.
    if (overrides.empty()) {
        std::filesystem::remove(file, ec);
        if (ec)
            Log::Warning("input overrides '" + file.generic_string() + "': cannot remove: " + ec.message());
        return !ec;
    }
    json list = json::array();
    for (const Override& o : overrides)
        list.push_back({{"action", o.action}, {"binding", o.binding}, {"path", o.path}});
    const std::string text = json{{"overrides", list}}.dump(2) + "\n";
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
    // The text first goes to a neighbour such as "overrides.json.tmp", so a failed write leaves
    // the old file untouched, and the rename stays within one folder.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test because buffered text may be written out only now, and a failure
        // then shows in the stream state.
        out.close();
        if (!out) {
            Log::Warning("input overrides '" + file.generic_string() + "': cannot write " +
                         temp.generic_string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Warning("input overrides '" + file.generic_string() +
                     "': cannot replace the file: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace ms
