#pragma once
// A set of action maps loaded from JSON (format in docs/data-formats.md, "Input action maps").
//
// Loading never fails outright: a file that cannot be read or parsed gives one error line and
// an asset without maps; a bad map, action or binding gives one warning naming the file and
// the part, and only that part is skipped.
//
// Per frame: feed the devices their events, then call Update() once; it reports every phase
// change of every enabled map, maps in file order, bindings in map order, from inside the call.
// Handlers may enable or disable maps, subscribe and unsubscribe; they must not destroy the asset.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputActionMap.h"

namespace ms {

class InputDevices;

class InputActionAsset {
  public:
    // The player's own bindings, kept in the save folder.
    static constexpr const char* kOverrideFileName = "input_overrides.json";

    static std::unique_ptr<InputActionAsset> Load(const std::filesystem::path& file);
    // `source` names the text in log lines (a file name, or the class that embeds the text).
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, std::string_view source);

    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }

    int mapCount() const { return static_cast<int>(maps_.size()); }
    InputActionMap& map(int index) const { return *maps_[static_cast<size_t>(index)]; }
    // By name (case ignored) or id; null when there is none.
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action", or an action name or id looked for in every map in order; null when none.
    InputAction* FindAction(std::string_view path) const;

    void Enable();
    void Disable();

    void Update(const InputDevices& devices);

    // Replaces binding paths from a file of the form
    //   {"overrides": [{"action": "PlayerControl/Jump", "binding": 0, "path": "<Keyboard>/w"}]}
    // where "binding" counts the action's own bindings from 0. All or nothing: a file with any
    // fault gives one warning naming it and changes nothing. A missing file is not a fault.
    // Returns whether overrides were applied.
    bool ApplyOverrides(const std::filesystem::path& file);

    // One entry of an override file.
    struct Override {
        std::string action;  // "Map/Action"
        int binding = 0;
        std::string path;
    };
    // Writes an override file that ApplyOverrides reads back, through a temporary file and a
    // rename, so a crash mid-write leaves the old file. An empty list removes the file (the
    // defaults need none). Returns false, with one warning naming the file, on a fault.
    static bool SaveOverrides(const std::filesystem::path& file, const std::vector<Override>& overrides);

  private:
    InputActionAsset() = default;

    void Parse(std::string_view text);
    void ParseMap(const nlohmann::json& json, size_t mapIndex);

    std::string name_;
    std::string source_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace ms
