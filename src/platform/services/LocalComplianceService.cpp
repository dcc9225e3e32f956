/*
 * Answers the start-up check from a stored setting. StartUp only posts a task; when the task runs
 * it reads the setting and reports through the callback that Init stored.
 */
#include "platform/services/LocalComplianceService.h"

#include <memory>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/settings/SettingsStore.h"

namespace ms {

LocalComplianceService::LocalComplianceService(MainThreadQueue& queue, std::string consentKey)
    : queue_(queue), consentKey_(std::move(consentKey)) {}

// A second Init replaces the callback, while told_ keeps the log line from repeating.
void LocalComplianceService::Init(const ComplianceConfig& config, ResultCallback callback) {
    callback_ = std::move(callback);
    if (!told_) {
        Log::Info("compliance: local service, no online identity check or play-time limit in this build");
        told_ = true;
    }
}

void LocalComplianceService::StartUp(const std::string& userIdentifier) {
    // life_ ties the posted task to this object. Consent is read when the task runs, and only a
    // stored 1 counts: a missing value reads as 0, and without a current engine the answer is
    // kNeedsConsent.
    queue_.Post(life_, [this] {
        if (!callback_) return;
        const bool agreed = Engine::HasCurrent() && Engine::Current().settings().GetInt(consentKey_, 0) == 1;
        if (agreed)
            callback_(ComplianceCode::kEnterGame, "local: agreement accepted");
        else
            callback_(ComplianceCode::kNeedsConsent, "local: the start-up agreement is not accepted yet");
    });
}

}  // namespace ms
