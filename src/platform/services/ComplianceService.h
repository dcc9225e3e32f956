#pragma once
// The age-verification and play-time check the game passes at start-up. A real adapter
// wraps the compliance provider's SDK (its own screens for identity checks and play-time
// limits); the game only sees this interface and three result codes.
//
// Contract for implementations:
// - Results reach the callback on the frame thread, never inside the call that caused
//   them (post them through MainThreadQueue).
// - StartUp may be called again after any answer (after consent, or on kRetry).
// - EnterGame and LeaveGame are notices; they answer nothing.
#include <functional>
#include <string>

namespace ms {

namespace ComplianceCode {
// The player may enter: the game opens its next scene.
inline constexpr int kEnterGame = 500;
// The player has not accepted the start-up agreement: the game shows its consent window.
inline constexpr int kNeedsConsent = 1030;
// The check could not finish (service busy, connection lost): start again.
inline constexpr int kRetry = 9002;
}  // namespace ComplianceCode

struct ComplianceConfig {
    // Issued by the compliance provider for this game: 18 lowercase letters and digits.
    std::string gameIdentifier;
    bool useProviderAccountLogin = false;  // the provider's own account login
    bool showSwitchAccountButton = false;
};

class IComplianceService {
  public:
    using ResultCallback = std::function<void(int code, const std::string& message)>;

    virtual ~IComplianceService() = default;
    // Keeps the callback for every later result; a second Init replaces both.
    virtual void Init(const ComplianceConfig& config, ResultCallback callback) = 0;
    // Runs the check for the installation's user identifier (decimal text).
    virtual void StartUp(const std::string& userIdentifier) = 0;
    // The player has entered the game / leaves it (play-time accounting).
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;
};

}  // namespace ms
