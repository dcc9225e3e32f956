/*
 * Converts scripted events from JSON and back. Load vets the file before parsing it, turns each
 * entry into one event or logs and skips it, and returns the events in frame order. ToJsonLine
 * writes a single event with the same keys Load reads, so what was recorded can be played again.
 * It yields a bare object: the brackets and commas of the list, and the line end, are left to the
 * caller.
 */
#include "platform/app/ScriptedInput.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/data/ObjectLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

std::optional<std::vector<ScriptedEvent>> ScriptedInput::Load(const std::filesystem::path& file) {
    // Only a plain file of bounded size is read: a device or a pipe may never end.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        Log::Error("'" + file.string() + "': scripted input: no such file");
        return std::nullopt;
    }
    // Tested before the size, which means little for a pipe or a device.
    if (!std::filesystem::is_regular_file(status)) {
        Log::Error("'" + file.string() +
                   "': scripted input must be a plain file, not a device, pipe or folder");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // Checked before the parse, which holds the whole document in memory. The shift turns bytes
    // into MiB, so the limit prints as 16.
    if (ec || size > kMaxFileBytes) {
        Log::Error("'" + file.string() + "': scripted input is larger than " +
                   std::to_string(kMaxFileBytes >> 20) + " MiB");
        return std::nullopt;
    }
    auto j = ObjectLoader::ReadJsonFile(file);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        Log::Error("'" + file.string() + "': scripted input must be a list of events");
        return std::nullopt;
    }
    std::vector<ScriptedEvent> out;
    for (size_t i = 0; i < j->size(); ++i) {
        const auto& e = (*j)[i];
        // Only logs; the code that calls it must still skip the entry. Entries are counted from 0.
        auto bad = [&](const std::string& why) {
            Log::Error("'" + file.string() + "' entry " + std::to_string(i) + ": " + why);
        };
        // The order of the tests matters: reading a key that is absent from a constant JSON object
        // is undefined, so `contains` has to come first. A frame written as 3.0 is refused, since
        // it parses as a floating-point number.
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
            e["frame"].get<int>() < 0) {
            bad("needs a \"frame\" number");
            continue;
        }
        ScriptedEvent ev;
        ev.frame = e["frame"].get<int>();
        // Fills the position and the optional finger and mouse flag of `ev`. The caller must know
        // that `key` is present. It may return false with `ev` half filled, which does no harm
        // because the caller then drops the event.
        auto point = [&](const char* key) -> bool {
            const auto& p = e[key];
            if (!p.is_array() || p.size() != 2 || !detail::FitsFloat(p[0]) || !detail::FitsFloat(p[1])) {
                bad(std::string("\"") + key + "\" should be [x, y]");
                return false;
            }
            ev.position = {p[0].get<float>(), p[1].get<float>()};
            if (e.contains("finger")) {
                const auto& f = e["finger"];
                // Finger 0 is refused even though 0 is the default pointer: leaving the key out is
                // the way to name the first one.
                if (!f.is_number_integer() || f.get<int>() < 1) {
                    bad("\"finger\" should be a number from 1");
                    return false;
                }
                ev.pointer = f.get<int>();
            }
            if (e.contains("mouse")) {
                if (!e["mouse"].is_boolean()) {
                    bad("\"mouse\" should be true or false");
                    return false;
                }
                ev.mouse = e["mouse"].get<bool>();
            }
            return true;
        };
        // The first key found in this chain decides the kind. An entry with both "control" and
        // "action" is read as a control, and one with "tap" and "press" as a tap.
        if (e.contains("control") || e.contains("action")) {
            const bool isControl = e.contains("control");
            const auto& name = isControl ? e["control"] : e["action"];
            // A missing phase, or one that is not a string, becomes empty text, which matches no
            // word below and so is reported as a bad phase.
            const std::string phase =
                e.contains("phase") && e["phase"].is_string() ? e["phase"].get<std::string>() : "";
            if (!name.is_string()) {
                bad("the control or action should be a string");
                continue;
            }
            ev.kind = isControl ? ScriptedEvent::Kind::Control : ScriptedEvent::Kind::Action;
            ev.name = name.get<std::string>();
            // Controls and actions have separate words: "down" is refused for an action, and
            // "started" for a control.
            if (isControl ? phase == "down" : phase == "started")
                ev.down = true;
            else if (isControl ? phase == "up" : phase == "canceled")
                ev.down = false;
            else {
                bad(isControl ? "\"phase\" should be \"down\" or \"up\""
                              : "\"phase\" should be \"started\" or \"canceled\"");
                continue;
            }
        } else if (e.contains("tap")) {
            ev.kind = ScriptedEvent::Kind::Tap;
            if (!point("tap")) continue;
        } else if (e.contains("press")) {
            ev.kind = ScriptedEvent::Kind::Press;
            if (!point("press")) continue;
        } else if (e.contains("release")) {
            ev.kind = ScriptedEvent::Kind::Release;
            if (!point("release")) continue;
        } else if (e.contains("move")) {
            ev.kind = ScriptedEvent::Kind::Move;
            if (!point("move")) continue;
        } else if (e.contains("focus")) {
            if (!e["focus"].is_boolean()) {
                bad("\"focus\" should be true or false");
                continue;
            }
            ev.kind = ScriptedEvent::Kind::Focus;
            ev.down = e["focus"].get<bool>();
        } else {
            bad("needs one of \"control\", \"action\", \"tap\", \"press\", \"release\", \"move\", "
                "\"focus\"");
            continue;
        }
        out.push_back(ev);
    }
    // The sort has to be stable. A press and a release both on frame 10 keep their order in the
    // file; swapped, the release would come before its press.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return out;
}

std::string ScriptedInput::ToJsonLine(const ScriptedEvent& e) {
    nlohmann::json j{{"frame", e.frame}};
    switch (e.kind) {
        case ScriptedEvent::Kind::Control:
            j["control"] = e.name;
            j["phase"] = e.down ? "down" : "up";
            break;
        case ScriptedEvent::Kind::Action:
            j["action"] = e.name;
            j["phase"] = e.down ? "started" : "canceled";
            break;
        case ScriptedEvent::Kind::Tap:
            // Two numbers in braces become a JSON array, the [x, y] shape that Load asks for.
            j["tap"] = {e.position.x, e.position.y};
            break;
        case ScriptedEvent::Kind::Press:
            j["press"] = {e.position.x, e.position.y};
            break;
        case ScriptedEvent::Kind::Release:
            j["release"] = {e.position.x, e.position.y};
            break;
        case ScriptedEvent::Kind::Move:
            j["move"] = {e.position.x, e.position.y};
            break;
        case ScriptedEvent::Kind::Focus:
            j["focus"] = e.down;
            break;
    }
    // Defaults are left out, and Load fills them in again. For the pointer this is required, since
    // Load would refuse a written "finger": 0.
    if (e.pointer != 0) j["finger"] = e.pointer;
    if (e.mouse) j["mouse"] = true;
    // Control names come from SDL and from files; a stray byte must not lose the recording.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ms
