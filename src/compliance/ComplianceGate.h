#pragma once
// The start scene's gate: the game opens its next scene (build index 1) only when the
// compliance service lets the player in. On the first frame the gate hides its consent
// window (the child "Windiow"), initialises the service and, when the stored agreement
// flag "ysxy" is 0 or 1, starts the check for PlayerId.Ins.Id. The service's answers:
//   500   enter the game, then load build index 1 (or, for --level N, level N at once:
//         BootLevelStarter)
//   1030  show the consent window; its OK stores "ysxy" = 1 and starts the check again
//   9002  start the check again for the same identifier
//   other nothing (the player stays here; the window's exit button quits)
// Answers come on the frame thread (the service contract); one arriving elsewhere is
// handed over to it.
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/ComplianceService.h"

namespace ms {

class ComplianceGate : public Component {
    MS_COMPONENT(ComplianceGate, Component)
  public:
    static constexpr const char* kConsentKey = "ysxy";
    static constexpr const char* kWindowName = "Windiow";

    // The consent window, found on the first frame.
    static inline Handle<GameObject> window;

    // OK button of the consent window.
    void OK();
    // Exit button: quits the application.
    void Exit();
    static void ShowWindeow();

    // The compliance answer (frame thread).
    void OnResult(int code, const std::string& message);

    int isTrue() const { return isTrue_; }
    const ComplianceConfig& config() const { return config_; }
    // The identifier the last check was started for ("" before the first).
    const std::string& startedFor() const { return startedFor_; }

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<ComplianceGate>& t);

  private:
    void StartCheck();

    std::string userIdentifier_ = "玩家的唯一标识";  // kept from the template; not used
    int isTrue_ = 0;
    ComplianceConfig config_;
    IComplianceService::ResultCallback callback_;
    std::string startedFor_;
};

}  // namespace ms
