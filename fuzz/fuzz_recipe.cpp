// Sound recipes, as the build's sound tool and the game read them.
#include "FuzzSupport.h"
#include "platform/audio/synth/Recipe.h"
#include "platform/audio/synth/RecipeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    ms::synth::Recipe recipe;
    std::string error;
    (void)ms::synth::RecipeParser::ParseText(ms::fuzz::AsText(data, size), "fuzz.json", recipe, error);
    return 0;
}
