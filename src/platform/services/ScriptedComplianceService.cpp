/*
 * Plays back a list of compliance answers: the constructor turns the JSON into a queue, and each
 * StartUp takes the front entry and posts it to the main-thread queue. Init has to come before an
 * answer falls due, because an answer that finds no callback is used up unheard.
 */
#include "platform/services/ScriptedComplianceService.h"

#include "platform/log/Log.h"
#include "platform/services/MainThreadQueue.h"

namespace ms {

ScriptedComplianceService::ScriptedComplianceService(MainThreadQueue& queue, const nlohmann::json& script)
    : queue_(queue) {
    if (!script.contains("answers")) return;
    const nlohmann::json& list = script["answers"];
    if (!list.is_array()) {
        Log::Error("scripted compliance: 'answers' should be a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& a = list[i];
        // A bad entry is logged and dropped, so the later ones move up: if answers[0] has no code,
        // the first StartUp gets answers[1].
        if (!a.is_object() || !a.contains("code") || !a["code"].is_number_integer()) {
            Log::Error("scripted compliance: answers[" + std::to_string(i) + "] needs an integer 'code'");
            continue;
        }
        Answer answer;
        answer.code = a["code"].get<int>();
        answer.message = a.value("message", std::string());
        answer.frames = a.value("frames", 0);
        answers_.push_back(std::move(answer));
    }
}

void ScriptedComplianceService::Init(const ComplianceConfig& config, ResultCallback callback) {
    ++inits_;
    config_ = config;
    callback_ = std::move(callback);
}

void ScriptedComplianceService::StartUp(const std::string& userIdentifier) {
    startUps_.push_back(userIdentifier);
    if (answers_.empty()) return;
    // Taken now, not on delivery, so each StartUp keeps its own entry whatever the frames.
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    // The callback in force when the answer comes is the one that hears it.
    queue_.Post(
        life_,
        [this, answer] {
            if (callback_) callback_(answer.code, answer.message);
        },
        answer.frames);
}

}  // namespace ms
