/*
 * Builds the engine's set of outside services and decides between local and scripted ones. The
 * first Current() loads the settings, applies at most one override and installs the module in the
 * engine; after that, each accessor makes its service on first request and keeps it. Switching the
 * provider only drops the services made so far, so the next request builds the new kind. The
 * services are given the module's queue by reference, so they must be gone before it is.
 */
#include "platform/services/PlatformServices.h"

#include <cstdlib>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/services/LocalComplianceService.h"
#include "platform/services/LocalPurchasingService.h"
#include "platform/services/LocalRewardVideoSdk.h"
#include "platform/services/ScriptedComplianceService.h"
#include "platform/services/ScriptedPurchasingService.h"
#include "platform/services/ScriptedRewardVideoSdk.h"

namespace ms {
namespace {

std::string& LaunchChoice() {
    static std::string choice;
    return choice;
}

// Applies a choice to the settings read from data.
void ApplyChoice(ServiceSettings& s, const std::string& choice, const char* from) {
    if (choice.empty()) return;
    if (choice == "local") {
        s.provider = ServiceProvider::Local;
        return;
    }
    // Switched before the file is read, so an unreadable file still leaves the scripted provider
    // in force.
    s.provider = ServiceProvider::Scripted;
    if (choice == "scripted") return;
    std::ifstream in(choice);
    // Exceptions are turned off for this parse: bad JSON yields a discarded value, which is caught
    // below together with a missing file and a non-object such as an array.
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        Log::Error(std::string("services: the scripted answers '") + choice + "' given by " + from +
                   " cannot be read as a JSON object; using the settings' own");
        return;
    }
    s.scripted = j;
}

}  // namespace

void PlatformServices::SetLaunchChoice(std::string choice) {
    LaunchChoice() = std::move(choice);
}

PlatformServices* PlatformServices::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<PlatformServices>() : nullptr;
}

PlatformServices& PlatformServices::Current() {
    if (PlatformServices* s = Find()) return *s;
    if (!Engine::HasCurrent()) {
        // Game code only runs inside an engine; this is a programming fault, not data.
        Log::Error("PlatformServices: no engine is running");
        std::abort();
    }
    ServiceSettings settings = ServiceSettings::Load(Paths::DataDir() / "services.json");
    // Only one source is applied: a launch choice hides the environment variable even if its file
    // cannot be read, and an empty variable counts as unset.
    if (!LaunchChoice().empty())
        ApplyChoice(settings, LaunchChoice(), "the command line");
    else if (const char* env = std::getenv("MOONSTEP_SERVICES"); env && *env)
        ApplyChoice(settings, env, "MOONSTEP_SERVICES");
    // The thread that first asks for the services becomes the frame thread, so that first call
    // must come from there.
    MainThread::SetCurrent();
    auto module = std::make_unique<PlatformServices>(std::move(settings));
    return static_cast<PlatformServices&>(Engine::Current().AddModule(std::move(module)));
}

PlatformServices::PlatformServices(ServiceSettings settings) : settings_(std::move(settings)) {}

PlatformServices::~PlatformServices() {
    // Work still waiting may point into the services; it must not outlive them.
    queue_.Clear();
    purchasing_.reset();
    rewardVideo_.reset();
    compliance_.reset();
}

// The reference holds until Use, UseScripted or UseLocal replaces the service or the module ends,
// so fetch it again after a switch.
IComplianceService& PlatformServices::compliance() {
    if (!compliance_) {
        if (settings_.provider == ServiceProvider::Scripted)
            compliance_ = std::make_unique<ScriptedComplianceService>(
                queue_, settings_.scripted.value("compliance", nlohmann::json::object()));
        else
            compliance_ = std::make_unique<LocalComplianceService>(queue_, settings_.localConsentKey);
    }
    return *compliance_;
}

IRewardVideoSdk& PlatformServices::rewardVideo() {
    if (!rewardVideo_) {
        if (settings_.provider == ServiceProvider::Scripted)
            rewardVideo_ = std::make_unique<ScriptedRewardVideoSdk>(
                queue_, settings_.scripted.value("rewardVideo", nlohmann::json::object()));
        else
            rewardVideo_ = std::make_unique<LocalRewardVideoSdk>(queue_, settings_.localVideoSeconds,
                                                                 settings_.localVideoScreen);
    }
    return *rewardVideo_;
}

IPurchasingService& PlatformServices::purchasing() {
    if (!purchasing_) {
        if (settings_.provider == ServiceProvider::Scripted)
            purchasing_ = std::make_unique<ScriptedPurchasingService>(
                queue_, settings_.scripted.value("purchasing", nlohmann::json::object()));
        else
            purchasing_ = std::make_unique<LocalPurchasingService>(queue_, settings_.localProducts,
                                                                   settings_.localPurchaseScreen);
    }
    return *purchasing_;
}

// Goes through compliance(), so this makes the service if there is none yet; the cast gives null
// for the local one or a replacement of another type.
ScriptedComplianceService* PlatformServices::scriptedCompliance() {
    return dynamic_cast<ScriptedComplianceService*>(&compliance());
}
ScriptedRewardVideoSdk* PlatformServices::scriptedRewardVideo() {
    return dynamic_cast<ScriptedRewardVideoSdk*>(&rewardVideo());
}
ScriptedPurchasingService* PlatformServices::scriptedPurchasing() {
    return dynamic_cast<ScriptedPurchasingService*>(&purchasing());
}

void PlatformServices::UseScripted(const nlohmann::json& script) {
    settings_.provider = ServiceProvider::Scripted;
    // Anything but an object becomes an empty script, since the sections are looked up by key.
    settings_.scripted = script.is_object() ? script : nlohmann::json::object();
    // The queue is not cleared here. Answers posted with an owner are skipped at their drain once
    // that owner is destroyed.
    purchasing_.reset();
    rewardVideo_.reset();
    compliance_.reset();
}

void PlatformServices::UseLocal() {
    settings_.provider = ServiceProvider::Local;
    purchasing_.reset();
    rewardVideo_.reset();
    compliance_.reset();
}

// Leaves the provider setting alone: the given service is used as it is, and after a null one the
// next request makes a service from the settings.
void PlatformServices::Use(std::unique_ptr<IComplianceService> service) {
    compliance_ = std::move(service);
}
void PlatformServices::Use(std::unique_ptr<IRewardVideoSdk> service) {
    rewardVideo_ = std::move(service);
}
void PlatformServices::Use(std::unique_ptr<IPurchasingService> service) {
    purchasing_ = std::move(service);
}

}  // namespace ms
