// Damaged scene and prefab data: each kind is one row, one error line naming the file,
// object and field, and the damaged object (or value) refused while the rest loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/ObjectLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace ms {

// Test component with a ranged int, a ranged vector and a handle without a range, so the loader's
// range and type checks can be tried without depending on the limits of a real component.
class RangedHolder : public Component {
    MS_COMPONENT(RangedHolder, Component)
  public:
    // The defaults lie inside the ranges below. A refused value leaves them in place, which is why
    // the checks look for 4 and {1, 1} after a bad load.
    int rays = 4;
    Vec2 size{1, 1};
    Handle<GameObject> target;
    static void Reflect(TypeBuilder<RangedHolder>& t) {
        t.Field("rays", &RangedHolder::rays).Range(2, 64);
        // The range holds for each number of the vector: {1, 1e6} is refused because of its second
        // number.
        t.Field("size", &RangedHolder::size).Range(0, 100);
        t.Field("target", &RangedHolder::target);
    }
};
MS_REGISTER_COMPONENT(RangedHolder)

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// What one load left behind, held as copies so that it can be examined after the engine of Load is
// gone.
struct Loaded {
    std::vector<LogLine> lines;
    json broken;  // the saved "Broken" object, null when it was refused
    bool fineLoaded = false;
};

// The scene {"Broken": entry, "Fine": a healthy sibling}, loaded in a fresh engine.
Loaded Load(const json& broken) {
    // The capture has to exist before the engine, because the scene is loaded while the engine is
    // being constructed and its error line would otherwise be missed.
    LogCapture log;
    Log::SetQuiet(true);
    json scene = {
        {"objects",
         {broken, {{"name", "Fine"}, {"position", {3, 4}}, {"components", {{{"type", "RangedHolder"}}}}}}}};
    test::TestEngine engine(scene);
    Log::SetQuiet(false);
    Loaded out;
    out.lines = log.Lines();
    // Saving the object back to JSON lets the checks read its fields by name without knowing the
    // component's C++ type. When the object was refused, Find gives null and broken stays a null
    // json.
    if (GameObject* b = engine.scene().Find("Broken")) out.broken = ObjectLoader::SaveTree(*b);
    GameObject* fine = engine.scene().Find("Fine");
    // The sibling counts as loaded only with its component and its exact position, so an object
    // that exists but is half filled in fails too.
    out.fineLoaded = fine && fine->GetComponent<RangedHolder>() && fine->transform().position() == Vec2{3, 4};
    return out;
}

// Gives the saved fields of the first component of that type, or a null json if there is none. The
// saved object must have a "components" list, since a const json cannot add a missing key.
json Fields(const json& saved, const std::string& type) {
    for (const json& c : saved["components"])
        if (c["type"] == type) return c["fields"];
    return nullptr;
}

TEST(ObjectLoaderBadData, EachDamageIsOneLineAndRefusesTheObjectOrValue) {
    // One row of damage: the entry to load, the pieces its error line must contain, and whether
    // the object as a whole or just a value is refused.
    struct Case {
        const char* label;
        json entry;
        std::vector<std::string> said;  // each must appear in the one line
        bool objectRefused;
        std::function<void(const json& saved)> check;
    };
    // Builds a "Broken" object with a single RangedHolder, so that a row needs to spell out just
    // the damaged field.
    auto holder = [](json fields) {
        return json{{"name", "Broken"}, {"components", {{{"type", "RangedHolder"}, {"fields", fields}}}}};
    };
    // Bad transform values cost the whole object, bad component fields just the value. The first
    // row also carries a collider and a child: refusing it must still give one line, not one for
    // each part.
    const std::vector<Case> cases = {
        {"absurd position",
         {{"name", "Broken"},
          {"position", {1e308, 0}},
          {"components", {{{"type", "BoxCollider2D"}}}},
          {"children", {{{"name", "Child"}}}}},
         {"object 'Broken'", "field 'position'", "object refused"},
         true,
         nullptr},
        {"absurd scale",
         {{"name", "Broken"}, {"scale", {1, -1e9}}},
         {"field 'scale'", "object refused"},
         true,
         nullptr},
        {"absurd rotation", {{"name", "Broken"}, {"rotation", 1e30}}, {"field 'rotation'"}, true, nullptr},
        {"count beyond its range",
         holder({{"rays", 2147483647}}),
         {"object 'Broken'", "component 'RangedHolder'", "field 'rays'", "out of range (2 to 64)"},
         false,
         [](const json& saved) { EXPECT_EQ(Fields(saved, "RangedHolder")["rays"], 4); }},
        {"count below its range",
         holder({{"rays", -5}}),
         {"field 'rays'", "out of range"},
         false,
         [](const json& saved) { EXPECT_EQ(Fields(saved, "RangedHolder")["rays"], 4); }},
        {"one number of a vector beyond its range",
         holder({{"size", {1, 1e6}}}),
         {"field 'size'", "out of range (0 to 100)"},
         false,
         [](const json& saved) {
             EXPECT_EQ(Fields(saved, "RangedHolder")["size"], json::array({1.0, 1.0}));
         }},
        {"a handle of text",
         holder({{"target", {{"handle", {"a", "b"}}}}}),
         {"field 'target'", "should be reference"},
         false,
         nullptr},
        {"the real motor's ray count",
         {{"name", "Broken"},
          {"components",
           {{{"type", "BoxCollider2D"}},
            {{"type", "RaycastController"}, {"fields", {{"horizontalRayCount", 2147483647}}}}}}},
         {"component 'RaycastController'", "field 'horizontalRayCount'", "out of range (2 to 64)"},
         false,
         [](const json& saved) {
             // The component's own default is not fixed here; it is enough that the huge count did
             // not get through and the saved value is at most 64.
             EXPECT_LE(Fields(saved, "RaycastController")["horizontalRayCount"].get<int>(), 64);
         }},
        {"a particle pool of two billion",
         {{"name", "Broken"},
          {"components", {{{"type", "ParticleSystem"}, {"fields", {{"maxParticles", 2000000000}}}}}}},
         {"component 'ParticleSystem'", "field 'maxParticles'", "out of range (1 to 10000)"},
         false,
         [](const json& saved) {
             EXPECT_LE(Fields(saved, "ParticleSystem")["maxParticles"].get<int>(), 10000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Loaded l = Load(c.entry);
        // Stops the row here unless there is exactly one line, because the checks after it index
        // the first element.
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_EQ(l.lines[0].level, LogLevel::Error);
        EXPECT_THAT(l.lines[0].text, HasSubstr("'Test'"));
        for (const std::string& s : c.said) EXPECT_THAT(l.lines[0].text, HasSubstr(s));
        EXPECT_EQ(l.broken.is_null(), c.objectRefused);
        EXPECT_TRUE(l.fineLoaded);
        // Rows without a check pass nullptr, which makes an empty function. The null test keeps a
        // wrongly refused object from being indexed; the comparison with objectRefused has already
        // reported it.
        if (c.check && !l.broken.is_null()) c.check(l.broken);
    }
}

TEST(ObjectLoaderBadData, APrefabEntryWithAMistypedNameKeepsAPlaceholder) {
    LogCapture log;
    Log::SetQuiet(true);
    // Two faults in one entry: a prefab that cannot be found and a name that is a number. The bad
    // name must not stop the placeholder from being made.
    const json scene = {{"objects", {{{"prefab", "prefabs/none.json"}, {"name", 5}}}}};
    test::TestEngine engine(scene);
    Log::SetQuiet(false);
    EXPECT_NE(engine.scene().Find("Missing prefab"), nullptr);
    // Looks for the text among all captured lines instead of counting them, so a line about the
    // prefab itself may stand beside it.
    EXPECT_TRUE(log.Contains("'name' should be a string"));
}

}  // namespace
}  // namespace ms
