#pragma once
// Reads sound recipes from JSON. Every problem is reported as one line naming the recipe
// file, the field (as a path such as `tracks[2].notes[5][0]`) and what is wrong; nothing
// throws. Unknown fields are errors too, so a misspelt option is never silently ignored.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/audio/synth/Recipe.h"

namespace ms::synth {

class RecipeParser {
  public:
    // Fills `out` and returns true, or returns false with `error` set.
    static bool ParseFile(const std::string& path, Recipe& out, std::string& error);
    // `source` names the recipe in messages (normally its path).
    static bool ParseText(std::string_view text, std::string_view source, Recipe& out, std::string& error);
    static bool Parse(const nlohmann::json& json, std::string_view source, Recipe& out, std::string& error);

    // "C4", "F#3", "Bb5" -> Hz with A4 = 440 and equal temperament; false if not a note name.
    static bool NoteFrequency(std::string_view name, double& hz);
};

}  // namespace ms::synth
