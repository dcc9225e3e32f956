#pragma once
// The services' settings, read from data/services.json (see docs/services.md). Every
// identifier issued from outside (the ad slot, the compliance game identifier, the product
// ids) lives there, never in code.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace ms {

enum class ServiceProvider { Local, Scripted };

struct LocalProductInfo {
    std::string title;
    std::string price;
};

struct ServiceSettings {
    ServiceProvider provider = ServiceProvider::Local;

    // Rewarded video.
    std::string adSlotId;  // 9 decimal digits
    float localVideoSeconds = 5;
    std::string localVideoScreen = "prefabs/services/LocalVideoScreen.json";

    // Compliance.
    std::string complianceGameId;  // 18 lowercase letters and digits
    // The stored value the local service takes as the player's accepted agreement.
    std::string localConsentKey = "ysxy";

    // Purchasing: catalogue roles ("item1", "removeAds", "kProductIDSubscription", ...) to
    // product ids, the subscription's store-specific ids, and what the local confirmation
    // shows for each product id.
    std::map<std::string, std::string> productIds;
    std::map<std::string, std::string> subscriptionStoreIds;
    std::map<std::string, LocalProductInfo> localProducts;
    std::string localPurchaseScreen = "prefabs/services/LocalPurchaseScreen.json";

    // What the scripted services answer: {"compliance": ..., "rewardVideo": ...,
    // "purchasing": ...}, each as its Scripted* class reads it.
    nlohmann::json scripted = nlohmann::json::object();

    // The id for a catalogue role; empty (with an error line naming the role) when unset.
    std::string ProductId(const std::string& role) const;

    // Logs one line per faulty entry (naming the file and the field) and keeps the rest.
    static ServiceSettings FromJson(const nlohmann::json& j, const std::string& source);
    // A missing or unreadable file logs an error and gives the defaults (no identifiers).
    static ServiceSettings Load(const std::filesystem::path& file);
};

}  // namespace ms
