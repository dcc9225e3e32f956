#include "ui/StoryComic.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "camera/BlackScreenUI.h"
#include "core/GlobalValue.h"
#include "core/TextTyper.h"
#include "platform/animation/Animator.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "ui/SceneLoading.h"

namespace ms {

MS_REGISTER_COMPONENT(StoryComic)

namespace {
void Show(const Handle<GameObject>& o, bool show) {
    if (GameObject* g = o.Get()) g->SetActive(show);
}
}  // namespace

void StoryComic::Reflect(TypeBuilder<StoryComic>& t) {
    t.Field("anim", &StoryComic::anim)
        .Field("textTyper", &StoryComic::textTyper)
        .Field("textObj", &StoryComic::textObj)
        .Field("animNextScene", &StoryComic::animNextScene)
        .Field("delay", &StoryComic::delay)
        .Field("nextSceneName", &StoryComic::nextSceneName)
        .Field("LoadingObj", &StoryComic::LoadingObj)
        .Field("backgroundMusic", &StoryComic::backgroundMusic)
        .Field("sceneDatas", &StoryComic::sceneDatas)
        .Field("slider", &StoryComic::slider)
        .Field("progressText", &StoryComic::progressText);
    t.Method("Skip", &StoryComic::Skip);
}

void StoryComic::Awake() {
    Handle<StoryComic> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        if (const StoryComic* s = self.Get()) frame["storyPanel"] = s->panel_;
    });
}

void StoryComic::OnDestroy() {
    Trace::RemoveContributor(traceId_);
}

void StoryComic::Start() {
    sequence_ = StartRoutine(Sequence());
}

Routine StoryComic::Sequence() {
    if (SoundManager::Instance && !backgroundMusic.empty()) {
        SoundManager::PlayMusic(backgroundMusic, true);
        // The music channel plays at its own volume: the story's level goes there, unless
        // the player has switched music off.
        SoundManager::SetMusicVolume(GlobalValue::isMusic ? kMusicVolume : 0.f);
    }
    Show(textObj, false);
    Show(LoadingObj, false);
    co_await WaitForSeconds{delay};
    for (const SceneData& data : sceneDatas) {
        ++panel_;
        ShowPanel(data);
        co_await WaitForSeconds{data.sceneLengthTime};
    }
    if (BlackScreenUI* black = BlackScreenUI::instance.Get()) {
        black->Show(kBlackScreenTime);
        co_await WaitForSeconds{kBlackScreenTime};
    }
    LoadNext();
}

void StoryComic::ShowPanel(const SceneData& data) {
    // The caption box hides while the music starts; it has to be up before the typer
    // takes a message, which it ignores while inactive. A typer that has not had its first
    // frame yet types its textComp then: handing it the message that way keeps a Reset now
    // from being followed by a second typing of whatever the label shows by then.
    Show(textObj, true);
    if (TextTyper* typer = textTyper.Get()) {
        if (typer->HasStarted())
            typer->Reset(data.message);
        else
            typer->Init(data.message);
    }
    if (Animator* a = anim.Get()) a->SetTrigger(animNextScene);
    if (SoundManager::Instance) SoundManager::PlaySfx(data.sound);
    if (data.stopBackgroundMusic)
        if (SoundManager* s = SoundManager::Instance.Get()) s->PauseMusic(true);
    Show(data.activeObj, true);
}

void StoryComic::Skip() {
    if (loading_) return;
    StopRoutine(sequence_);
    LoadNext();
}

void StoryComic::LoadNext() {
    if (loading_) return;
    if (!SceneLoading::Start(*this, nextSceneName, slider, progressText)) return;
    loading_ = true;
    Show(LoadingObj, true);
}

}  // namespace ms
