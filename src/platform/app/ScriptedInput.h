#pragma once
// Scripted input for automated runs (`--input FILE`) and its recording (`--record FILE`).
// The file is a JSON list of events at frame numbers:
//   {"frame": F, "control": "<Keyboard>/space", "phase": "down"|"up"}
//   {"frame": F, "action": "Jump", "phase": "started"|"canceled"}   (the action's first binding)
//   {"frame": F, "tap": [x, y]}  {"frame": F, "press": [x, y]}  {"frame": F, "release": [x, y]}
//     with an optional "finger": N (1..) so held touches are told apart (without it, the
//     first pointer); a touch unless "mouse": true (what --record writes for mouse clicks)
//   {"frame": F, "move": [x, y]}   (the pointer moves; a held one drags what it pressed)
//   {"frame": F, "focus": false|true}   (the window loses or gets back the input focus)
// Pointer positions are in 1280x720 canvas units. Events go through the same path as
// real devices.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace ms {

struct ScriptedEvent {
    enum class Kind { Control, Action, Tap, Press, Release, Move, Focus };
    int frame = 0;
    Kind kind = Kind::Control;
    std::string name;  // control path or action name
    bool down = true;  // pressed or started; for Focus, focused
    Vec2 position{};
    int pointer = 0;     // pointer events: 0 the first pointer, 1.. a finger
    bool mouse = false;  // pointer events: a mouse click rather than a touch
};

class ScriptedInput {
  public:
    // Far more than hours of recorded play; bounds what a wrong path can make us read.
    static constexpr uintmax_t kMaxFileBytes = 16u << 20;
    // Logs one error line naming the file and the entry for each bad entry and skips it;
    // nullopt (with one error line) when the file is missing, is not a plain file, is
    // larger than kMaxFileBytes, cannot be read or is not a list.
    static std::optional<std::vector<ScriptedEvent>> Load(const std::filesystem::path& file);
    static std::string ToJsonLine(const ScriptedEvent& e);
};

}  // namespace ms
