// Animation controllers (with their inline clips and variants of shipped bases).
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    std::string error;
    auto j = ms::JsonFile::Parse(ms::fuzz::AsText(data, size), "fuzz.controller.json", error);
    if (!j) return 0;
    (void)ms::AnimatorController::FromJson(*j, "fuzz.controller.json");
    return 0;
}
