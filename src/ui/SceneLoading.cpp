/*
 * Starts a background scene load and keeps a bar and a label in step with it. Start checks the
 * name, begins the operation and gives it to ShowProgress, a routine on the owner that polls once
 * a frame until the load is done.
 */
#include "ui/SceneLoading.h"

#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"

namespace ms {

namespace {

// The parameters are taken by value because the routine outlives the call to Start; references
// could dangle after the first wait.
Routine ShowProgress(std::shared_ptr<AsyncOperation> op, Handle<ProgressBar> bar, Handle<Text> label) {
    while (!op->isDone()) {
        const float p = MenuManager::LoadFraction(op->progress());
        if (ProgressBar* b = bar.Get()) b->SetValue(p);
        if (Text* t = label.Get()) t->text = MenuManager::ProgressLabel(p);
        co_await NextFrame{};
    }
}

}  // namespace

bool SceneLoading::Start(Component& owner, std::string_view sceneName, const Handle<ProgressBar>& bar,
                         const Handle<Text>& label) {
    Time::SetTimeScale(1);
    // Checked before anything is loaded or drawn, so on false the bar and label are untouched.
    if (SceneManager::Current().BuildIndexOf(sceneName) < 0) {
        Log::Error(owner.GetType().name + " on '" + owner.name() + "': the scene '" + std::string(sceneName) +
                   "' is not registered in data/scenes/scenes.json");
        return false;
    }
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(sceneName);
    if (ProgressBar* b = bar.Get()) b->SetValue(0);
    if (Text* t = label.Get()) t->text = MenuManager::ProgressLabel(0);
    owner.StartRoutine(ShowProgress(std::move(op), bar, label));
    return true;
}

}  // namespace ms
