#include <gtest/gtest.h>

#include "core/GameplayNames.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"

namespace ms {
namespace {

// The shipped project data must name every layer and tag the game's components use.
TEST(GameplayNames, EveryNameIsInTheProjectData) {
    ASSERT_TRUE(Layers::Load(Paths::DataDir() / "project.json"));
    for (std::string_view layer : GameplayNames::kLayers)
        EXPECT_GE(Layers::NameToLayer(layer), 0)
            << "layer '" << layer << "' is missing from data/project.json";
    for (std::string_view tag : GameplayNames::kTags)
        EXPECT_TRUE(Layers::IsKnownTag(tag)) << "tag '" << tag << "' is missing from data/project.json";
}

}  // namespace
}  // namespace ms
