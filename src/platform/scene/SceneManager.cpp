/*
 * Turns a request for a scene, by name or build index, into a switch of the active scene. A
 * request becomes the one pending load, and a later request replaces it. An immediate load parses
 * its file inside the request; a background load parses on a worker thread, and UpdateLoads has to
 * run once per frame to collect the result before SwitchIfReady can act on it. The switch takes
 * the survivors out of the old scene, frees that scene, then fills the new one. The static calls
 * go through g_current, so MakeCurrent must come first.
 */
#include "platform/scene/SceneManager.h"

#include <future>
#include <nlohmann/json.hpp>

#include "platform/data/ObjectLoader.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

// `parsed` means that reading is over, not that it worked. With `parsed` true and `data` empty the
// switch still goes ahead and gives a scene without objects of its own.
struct SceneManager::PendingLoad {
    int index = -1;
    std::shared_ptr<AsyncOperation> op;  // null for an immediate load
    std::future<std::optional<nlohmann::json>> parsing;
    std::optional<nlohmann::json> data;
    bool parsed = false;
    int requestFrame = 0;
};

namespace {
SceneManager* g_current = nullptr;
}

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() {
    // Let a running read finish first. The future is not valid for an immediate load or once
    // UpdateLoads has taken its result, and waiting on it then would be undefined.
    if (pending_ && pending_->parsing.valid()) pending_->parsing.wait();
    // The scene goes before g_current is cleared, so code that runs while it is torn down can
    // still reach the current manager.
    active_.reset();
    // Another manager may have been made current since; leave that one in place.
    if (g_current == this) g_current = nullptr;
}

void SceneManager::MakeCurrent() {
    g_current = this;
}
SceneManager& SceneManager::Current() {
    return *g_current;
}
bool SceneManager::HasCurrent() {
    return g_current != nullptr;
}
Scene& SceneManager::GetActiveScene() {
    return g_current->active();
}

// The order of the accepted entries gives the build indices. A bad entry is skipped and takes no
// index: with A, a bad entry and B, B gets index 1. The result is still true then.
bool SceneManager::LoadRegistry(const std::filesystem::path& file) {
    auto j = ObjectLoader::ReadJsonFile(file);
    if (!j) return false;
    if (!j->is_object() || !(*j).contains("scenes") || !(*j)["scenes"].is_array()) {
        Log::Error("'" + file.string() + "': expected {\"scenes\": [{\"name\", \"file\"}, ...]}");
        return false;
    }
    // Cleared only after the shape check, so a file that fails to load leaves the earlier registry
    // as it was.
    entries_.clear();
    for (auto& e : (*j)["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e.contains("file") || !e["name"].is_string() ||
            !e["file"].is_string()) {
            Log::Error("'" + file.string() + "': a scene entry needs a \"name\" and a \"file\"");
            continue;
        }
        entries_.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    return true;
}

// With duplicate names the first entry wins.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    int i = g_current->BuildIndexOf(name);
    if (i < 0) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "' is registered");
        return;
    }
    g_current->Ask(i, false, nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= g_current->sceneCount()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    g_current->Ask(buildIndex, false, nullptr);
}

// The result is never null. For an unknown name no load is attached to it, so it stays at progress
// 0 and isDone() stays false.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    int i = g_current->BuildIndexOf(name);
    if (i < 0) {
        Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "' is registered");
        return op;
    }
    g_current->Ask(i, true, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= g_current->sceneCount()) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        return op;
    }
    g_current->Ask(buildIndex, true, op);
    return op;
}

// The callers have checked `index`. A load that was still pending is dropped, and its operation
// never becomes done.
void SceneManager::Ask(int index, bool async, std::shared_ptr<AsyncOperation> op) {
    if (pending_ && pending_->parsing.valid()) pending_->parsing.wait();
    pending_ = std::make_unique<PendingLoad>();
    pending_->index = index;
    pending_->op = std::move(op);
    pending_->requestFrame = Time::frameCount();
    auto file = Paths::Resolve(entries_[index].file);
    if (!file) {
        Log::Error("scene '" + entries_[index].name + "': file '" + entries_[index].file + "' not found");
        // Counts as parsed without data, so the switch is not held up by the missing file.
        pending_->parsed = true;
        return;
    }
    if (async) {
        // The worker gets its own copy of the path and touches neither the registry nor the
        // pending load.
        pending_->parsing =
            std::async(std::launch::async, [f = *file] { return ObjectLoader::ReadJsonFile(f); });
    } else {
        pending_->data = ObjectLoader::ReadJsonFile(*file);
        pending_->parsed = true;
    }
}

void SceneManager::UpdateLoads() {
    // An immediate load has no operation and was already parsed in Ask.
    if (!pending_ || !pending_->op) return;
    PendingLoad& p = *pending_;
    // Progress climbs a fixed step per frame while the worker reads; at 0.9 the frame waits
    // for the worker if it is not done yet. So the switch always comes on the same frame
    // for the same request, whatever the thread timing: runs stay reproducible.
    p.op->progress_ = std::min(0.9f, p.op->progress_ + 0.15f);
    if (p.op->progress_ >= 0.9f && !p.parsed) {
        // get() blocks until the worker is done and leaves the future invalid; `parsed` keeps
        // later calls from coming here again.
        if (p.parsing.valid()) p.data = p.parsing.get();
        p.parsed = true;
    }
}

bool SceneManager::SwitchIfReady() {
    if (!pending_) return false;
    PendingLoad& p = *pending_;
    if (p.op) {
        // A background load switches on a later frame than it was asked for.
        if (!p.parsed || !p.op->allowSceneActivation || Time::frameCount() <= p.requestFrame) return false;
    }
    // Taken out of pending_ before the switch, so a load asked for while the new scene is being
    // filled is kept as the next one.
    auto load = std::move(pending_);
    Switch(load->index, load->data);
    if (load->op) {
        // Set after the switch: once isDone() is true, the new scene is the active one.
        load->op->progress_ = 1.f;
        load->op->done_ = true;
    }
    return true;
}

void SceneManager::Switch(int index, const std::optional<nlohmann::json>& data) {
    std::vector<std::unique_ptr<GameObject>> survivors;
    if (active_) {
        // Survivors must leave the old scene before it is freed, or they would be freed with it.
        survivors = active_->TakeSurvivors();
        active_.reset();
    }
    active_ = std::make_unique<Scene>(entries_[index].name, index);
    ++switches_;
    // Survivors are in place before the scene's own objects are built from the file.
    active_->AdoptSurvivors(std::move(survivors));
    if (data) ObjectLoader::LoadSceneJson(*active_, *data, entries_[index].file);
}

bool SceneManager::OpenNow(std::string_view name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        Log::Error("no scene named '" + std::string(name) + "' is registered");
        active_ = std::make_unique<Scene>(std::string(name), -1);
        return false;
    }
    return OpenNow(i);
}

bool SceneManager::OpenNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        active_ = std::make_unique<Scene>("Empty", -1);
        return false;
    }
    Ask(buildIndex, false, nullptr);
    // Read this before SwitchIfReady, which consumes pending_. Without an operation that call has
    // nothing to wait for and switches at once.
    bool ok = pending_->data.has_value();
    SwitchIfReady();
    return ok;
}

// Follows the same order as Switch, but leaves pending_ and the switch count alone, so a load
// already asked for still happens later. A name that is not registered gives build index -1.
void SceneManager::OpenJson(std::string name, const nlohmann::json& data) {
    std::vector<std::unique_ptr<GameObject>> survivors;
    if (active_) {
        survivors = active_->TakeSurvivors();
        active_.reset();
    }
    active_ = std::make_unique<Scene>(name, BuildIndexOf(name));
    active_->AdoptSurvivors(std::move(survivors));
    ObjectLoader::LoadSceneJson(*active_, data, name);
}

}  // namespace ms
