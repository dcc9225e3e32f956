/*
 * Turns the map's world number into a 1-based index into three lists, one for sky pictures, one
 * for hills pictures and one for music. Start reads the number once through ReadWorld, which falls
 * back to 1, and applies each list independently.
 */
#include "level/WorldLook.h"

#include <charconv>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/tiled/MapProperties.h"

namespace ms {

MS_REGISTER_COMPONENT(WorldLook)

void WorldLook::Reflect(TypeBuilder<WorldLook>& t) {
    t.Field("sky", &WorldLook::sky)
        .Field("hills", &WorldLook::hills)
        .Field("skyImages", &WorldLook::skyImages)
        .Field("hillsImages", &WorldLook::hillsImages)
        .Field("musics", &WorldLook::musics);
}

namespace {

void Repaint(GameObject* layer, const std::vector<std::string>& images, int world) {
    // A world of 0 would wrap to a huge index here, which the range test below refuses.
    const size_t i = static_cast<size_t>(world - 1);
    if (!layer || i >= images.size() || images[i].empty()) return;
    for (SpriteRenderer* r : layer->GetComponentsInChildren<SpriteRenderer>(true)) r->sprite.path = images[i];
}

}  // namespace

int WorldLook::ReadWorld() {
    const MapProperties* props = MapProperties::Find(scene());
    const auto text = props ? props->Value("world") : std::nullopt;
    if (!text) return 1;
    int world = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, world);
    // The longest list sets the limit: with three skies and two musics world 3 is accepted, and
    // Start then leaves the music alone.
    const int known = static_cast<int>(std::max({skyImages.size(), hillsImages.size(), musics.size()}));
    // from_chars stops at the first character that is no digit, so ptr != end is what refuses text
    // such as "2a".
    if (ec != std::errc() || ptr != end || world < 1 || world > known) {
        Log::Warning(props->map + ": map property 'world' is '" + *text + "', a world " + LogPrefix() +
                     " has no look for; world 1's look is used");
        return 1;
    }
    return world;
}

void WorldLook::Start() {
    world_ = ReadWorld();
    Repaint(sky.Get(), skyImages, world_);
    Repaint(hills.Get(), hillsImages, world_);
    const size_t i = static_cast<size_t>(world_ - 1);
    if (i >= musics.size() || musics[i].empty()) return;
    // One clip for the whole world: GameManager's pick by level number lands on it.
    if (GameManager* game = GameManager::Instance.Get()) game->backgroundMusics = {musics[i]};
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->musicsGame = musics[i];
}

}  // namespace ms
