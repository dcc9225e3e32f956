#include "level/NearPlayerLoop.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"

namespace ms {

void NearPlayerLoop::Start(Component& owner, const AudioClipRef& clip) {
    AudioSource* source = owner.gameObject().AddComponent<AudioSource>();
    source->clip = clip;
    source->pitch = 1;
    source->loop = true;
    source->volume = 0;
    source_ = source;
}

void NearPlayerLoop::Check(const Component& owner, Vec2 position, bool audible, float volume,
                           float distance) {
    AudioSource* source = source_.Get();
    if (!source) return;
    const GameManager* game = GameManager::Instance.Get();
    const Component* player = game ? game->Player.Get() : nullptr;
    if (!player) {
        if (!warnedNoPlayer_)
            Log::Info(owner.LogPrefix() + ": no player in the scene; the sound stays silent");
        warnedNoPlayer_ = true;
        source->volume = 0;
    } else {
        const bool near = Vec2::Distance(player->transform().position(), position) < distance;
        source->volume = audible && near ? volume : 0.f;
    }
    // A silent loop gives its channel back: a level full of moving platforms would otherwise
    // hold a mixer channel for each of them for the whole level.
    if (source->volume > 0 && !source->isPlaying())
        source->Play();
    else if (source->volume <= 0 && source->isPlaying())
        source->Stop();
}

}  // namespace ms
