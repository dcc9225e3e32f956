/*
 * Connects the compliance service to scene loading. Awake prepares the configuration and the
 * answer callback, Start hands both to the service and may begin the check, and from then on
 * OnResult picks the next step from each returned code. The identifier of the last check is kept
 * so that a retry can repeat the same request.
 */
#include "compliance/ComplianceGate.h"

#include "compliance/PlayerId.h"
#include "core/BootLevelStarter.h"
#include "core/GlobalValue.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/PlatformServices.h"

namespace ms {

MS_REGISTER_COMPONENT(ComplianceGate)

void ComplianceGate::Reflect(TypeBuilder<ComplianceGate>& t) {
    t.Method("OK", &ComplianceGate::OK)
        .Method("Exit", &ComplianceGate::Exit)
        .Method("ShowWindeow", &ComplianceGate::ShowWindeow);
}

void ComplianceGate::Awake() {
    PlatformServices& services = PlatformServices::Current();
    config_.gameIdentifier = services.settings().complianceGameId;
    config_.useProviderAccountLogin = false;
    config_.showSwitchAccountButton = false;
    if (config_.gameIdentifier.empty())
        Log::Error("ComplianceGate on '" + name() +
                   "': no game identifier is set (compliance.gameId in services.json)");
    // The callback holds a handle instead of a bare pointer, because an answer can arrive after a
    // scene change has destroyed the gate; such an answer is dropped.
    Handle<ComplianceGate> self(this);
    MainThreadQueue* queue = &services.queue();
    callback_ = [self, queue](int code, const std::string& message) {
        // The message is captured by copy, since a posted call runs later, when the caller's
        // string may be gone. The handle is resolved only when deliver runs, on the frame thread.
        auto deliver = [self, code, message] {
            if (ComplianceGate* gate = self.Get()) gate->OnResult(code, message);
        };
        if (MainThread::IsCurrent())
            deliver();
        else
            queue->Post(deliver);
    };
}

void ComplianceGate::Start() {
    if (Transform* child = transform().Find(kWindowName)) {
        window = &child->gameObject();
        child->gameObject().SetActive(false);
    } else {
        // The handle is static and could still refer to an earlier gate's window. Once it is
        // empty, OK and ShowWindeow skip the window.
        window = {};
        Log::Error("ComplianceGate on '" + name() + "': no child named \"" + kWindowName +
                   "\" (the consent window)");
    }
    // Init comes before StartCheck, so the service has its configuration and callback before the
    // first request.
    PlatformServices::Current().compliance().Init(config_, callback_);
    isTrue_ = GlobalValue::GetInt(kConsentKey, 0);
    // A missing flag reads as 0, so a first run is checked too. With any other value the service
    // is initialised but no request goes out from here.
    if (isTrue_ == 0 || isTrue_ == 1) StartCheck();
}

void ComplianceGate::StartCheck() {
    // Relies on PlayerId::Awake having run, since that sets both Ins and Id.
    const PlayerId* player = PlayerId::Ins.Get();
    if (!player) {
        Log::Error("ComplianceGate on '" + name() + "': no PlayerId in the scene; the check is not started");
        return;
    }
    startedFor_ = std::to_string(player->Id);
    PlatformServices::Current().compliance().StartUp(startedFor_);
}

void ComplianceGate::OnResult(int code, const std::string& message) {
    switch (code) {
        case ComplianceCode::kEnterGame:
            PlatformServices::Current().compliance().EnterGame();
            // A true result means that a level load has already been requested, so scene 1 must
            // not be loaded as well.
            if (!BootLevelStarter::StartAskedLevel()) SceneManager::LoadScene(1);
            break;
        case ComplianceCode::kNeedsConsent:
            ShowWindeow();
            break;
        case ComplianceCode::kRetry:
            // The identifier stays empty until StartCheck has found a PlayerId; a retry answer
            // before that is ignored.
            if (!startedFor_.empty()) PlatformServices::Current().compliance().StartUp(startedFor_);
            break;
        default:
            break;
    }
}

void ComplianceGate::OK() {
    GlobalValue::SetInt(kConsentKey, 1);
    StartCheck();
    if (GameObject* w = window.Get()) w->SetActive(false);
}

void ComplianceGate::Exit() {
    Application::Quit();
}

void ComplianceGate::ShowWindeow() {
    if (GameObject* w = window.Get()) w->SetActive(true);
}

}  // namespace ms
