/*
 * Builds one JSON object out of engine state, contributor callbacks and the frame's log, then
 * flattens it to a line of text. Contributors sit in a map keyed by an increasing id and receive
 * the same object in turn, so a later one can overwrite what an earlier one wrote.
 */
#include "platform/app/Trace.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace ms {
namespace {
// A function-local static is built on first use, so a contributor added during static
// initialisation finds the map ready.
std::map<int, Trace::Contributor>& Contributors() {
    static std::map<int, Trace::Contributor> c;
    return c;
}
int g_nextId = 1;
}  // namespace

int Trace::AddContributor(Contributor contributor) {
    Contributors()[g_nextId] = std::move(contributor);
    return g_nextId++;
}

void Trace::RemoveContributor(int id) {
    Contributors().erase(id);
}

nlohmann::json Trace::BuildFrame() {
    nlohmann::json f;
    f["frame"] = Time::frameCount();
    f["time"] = Time::time();
    f["unscaledTime"] = Time::unscaledTime();
    f["timeScale"] = Time::timeScale();
    f["scene"] = SceneManager::HasCurrent() && SceneManager::Current().hasActive()
                     ? nlohmann::json(SceneManager::GetActiveScene().name())
                     : nlohmann::json(nullptr);
    // Set before the contributors run, so a key they leave alone is still present as null.
    for (const char* key : {"state", "player", "coins", "lives", "darts"}) f[key] = nullptr;
    f["panels"] = nlohmann::json::array();
    f["fullScreen"] = Application::IsFullscreen();
    for (auto& [id, c] : Contributors()) c(f);
    nlohmann::json log = nlohmann::json::array();
    for (const LogLine& l : Log::TakeFrameLines())
        log.push_back({{"level", ToString(l.level)}, {"text", l.text}});
    // Assigned after the contributors ran, so a "log" key set by one of them is replaced.
    f["log"] = std::move(log);
    return f;
}

std::string Trace::FrameLine() {
    constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
    try {
        // Indent -1 keeps the object on one line; newlines inside strings are escaped.
        return BuildFrame().dump(-1, ' ', false, kReplace) + '\n';
    } catch (const std::exception& e) {
        // A contributor misused the JSON (or memory ran out): the frame still gets its line.
        nlohmann::json f{
            {"frame", Time::frameCount()},
            {"log", nlohmann::json::array(
                        {{{"level", "error"},
                          {"text", std::string("the trace line could not be built: ") + e.what()}}})}};
        return f.dump(-1, ' ', false, kReplace) + '\n';
    }
}

}  // namespace ms
