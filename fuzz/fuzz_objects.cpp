// Scene and prefab objects: a scene file {"objects": [...]} or a prefab (one object),
// built into the engine's scene and run for one frame, so that what the fields set up
// (physics bodies, ray counts, pools) is exercised as well as the reading.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/app/Engine.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectLoader.h"
#include "platform/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    ms::Engine& engine = ms::fuzz::TheEngine();
    std::string error;
    auto j = ms::JsonFile::Parse(ms::fuzz::AsText(data, size), "fuzz.json", error);
    if (!j || !j->is_object()) return 0;
    if (j->contains("objects")) {
        engine.scenes().OpenJson("Fuzz", *j);
    } else {
        engine.scenes().OpenJson("Fuzz", {{"objects", nlohmann::json::array()}});
        ms::ObjectLoader::BuildTree(engine.scene(), *j, "fuzz.json", nullptr);
    }
    engine.Frame(1.f / 60.f);
    engine.scenes().OpenJson("Fuzz", {{"objects", nlohmann::json::array()}});
    return 0;
}
