#pragma once
// The registered scenes (data/scenes/scenes.json, in build order) and the switch between
// them. A load asked for during a frame happens at the end of that frame (step 6); a
// background load reads and parses its file on a worker thread, reports progress up to
// 0.9 while it does, and switches on a later frame once allowed. Objects marked to survive
// are carried into the new scene.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Scene;

class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    struct Entry {
        std::string name;
        std::string file;  // relative to data/
    };

    // Reads the registry; logs and keeps what it could read.
    bool LoadRegistry(const std::filesystem::path& file);
    void SetRegistry(std::vector<Entry> entries) { entries_ = std::move(entries); }
    int sceneCount() const { return static_cast<int>(entries_.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown

    // The game's calls: they go to the engine's current manager.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    static SceneManager& Current();
    static bool HasCurrent();

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Engine side.
    void MakeCurrent();
    // Opens a scene at once (start-up, tests); false when it is unknown or unreadable
    // (an empty scene of that name is opened instead so the run goes on).
    bool OpenNow(std::string_view name);
    bool OpenNow(int buildIndex);
    // Builds a scene from data already in hand (tests).
    void OpenJson(std::string name, const nlohmann::json& data);
    Scene& active() { return *active_; }
    bool hasActive() const { return active_ != nullptr; }
    // Advances background loads (once per frame, before the switch point).
    void UpdateLoads();
    // Step 6: switches when a load is ready; returns true when it did.
    bool SwitchIfReady();
    int switches() const { return switches_; }

  private:
    struct PendingLoad;  // holds the parsed file, so it lives in the .cpp
    void Ask(int index, bool async, std::shared_ptr<AsyncOperation> op);
    void Switch(int index, const std::optional<nlohmann::json>& data);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<PendingLoad> pending_;
    int switches_ = 0;
};

}  // namespace ms
