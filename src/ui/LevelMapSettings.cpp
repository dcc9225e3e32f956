/*
 * Builds the menus' level settings by looking up four fields by name on the level's component,
 * with a default for a field that is missing or of another kind.
 */
#include "ui/LevelMapSettings.h"

#include "core/SceneLookup.h"
#include "platform/scene/Component.h"
#include "ui/FieldReader.h"

namespace ms {

LevelMapSettings LevelMapSettings::Read(Scene& scene) {
    LevelMapSettings s;
    Component* level = SceneLookup::FindByTypeName(scene, "LevelMapType");
    if (!level) return s;
    const int type = FieldReader::ReadInt(*level, FieldReader::Find(*level, "levelType"), 0);
    // Only 1 means a boss fight; any other number, such as 2, reads as Normal.
    s.levelType = type == 1 ? LevelType::BossFight : LevelType::Normal;
    s.playerNoLimitLife =
        FieldReader::ReadBool(*level, FieldReader::Find(*level, "playerNoLimitLife"), false);
    s.forceLoadScene = FieldReader::ReadBool(*level, FieldReader::Find(*level, "forceLoadScene"), false);
    s.sceneName = FieldReader::ReadString(*level, FieldReader::Find(*level, "sceneName"), s.sceneName);
    return s;
}

}  // namespace ms
