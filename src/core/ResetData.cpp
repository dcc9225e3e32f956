/*
 * Rewrites the saved progress for the two buttons, then hands over to the shared ReloadAndClick,
 * which reloads the active scene and plays a click if Start found a SoundManager.
 */
#include "core/ResetData.h"

#include <climits>

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"

namespace ms {

MS_REGISTER_COMPONENT(ResetData)

void ResetData::Reflect(TypeBuilder<ResetData>& t) {
    t.Method("Reset", &ResetData::Reset).Method("UnlockAll", &ResetData::UnlockAll);
}

void ResetData::Start() {
    soundManager = scene().FindObjectOfType<SoundManager>();
}

void ResetData::Reset() {
    // DeleteAll empties the whole store, so the ad removal is read before it and written back
    // after it.
    const bool removeAds = GlobalValue::RemoveAds();
    if (SettingsStore* store = GlobalValue::Store()) store->DeleteAll();
    GlobalValue::SetRemoveAds(removeAds);
    ReloadAndClick();
}

void ResetData::UnlockAll() {
    GlobalValue::SetInt(GlobalValue::WorldReached, INT_MAX);
    GlobalValue::SetLevelHighest(9999);
    ReloadAndClick();
}

void ResetData::ReloadAndClick() {
    // The load is asynchronous, so the click below is still requested from the current scene.
    SceneManager::LoadSceneAsync(scene().name());
    if (soundManager)
        SoundManager::Click();
    else
        Log::Info(LogPrefix() + ": no SoundManager in the scene; the click sound is skipped");
}

}  // namespace ms
