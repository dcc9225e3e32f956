/*
 * Turns a JSON settings file into ServiceSettings, keeping the services startable when the file is
 * missing or faulty. Load reads and parses the file and hands it to FromJson, which starts from a
 * default object and overwrites the fields it finds, section by section, through Read and
 * ReadStringMap. A field of the wrong type is logged and costs only itself.
 */
#include "platform/services/ServiceSettings.h"

#include <cctype>
#include <fstream>

#include "platform/log/Log.h"

namespace ms {
namespace {

using nlohmann::json;

// The length has to match exactly, so a string that is too long fails even if its characters all
// pass.
bool AllOf(const std::string& s, size_t length, bool (*ok)(char)) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}

bool IsDigit(char c) {
    // The cast is needed because std::isdigit is undefined for negative values, which a plain char
    // can have for non-ASCII bytes.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsLowerOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z');
}

// An absent key, or a section that is not an object, leaves out alone without a message. On a
// wrong type get throws before the assignment, so out still holds what the caller put there.
template <class T>
void Read(const json& section, const char* key, T& out, const std::string& where) {
    if (!section.is_object() || !section.contains(key)) return;
    try {
        out = section.at(key).get<T>();
    } catch (const json::exception&) {
        Log::Error(where + ": field '" + key + "' has the wrong type; keeping " + "the default");
    }
}

// Adds to the map entry by entry, so one bad value loses only its own key: {"a": "x", "b": 3}
// stores a and logs b.
void ReadStringMap(const json& section, const char* key, std::map<std::string, std::string>& out,
                   const std::string& where) {
    if (!section.is_object() || !section.contains(key)) return;
    const json& m = section.at(key);
    if (!m.is_object()) {
        Log::Error(where + ": field '" + key + "' should be an object of strings");
        return;
    }
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (it.value().is_string())
            out[it.key()] = it.value().get<std::string>();
        else
            Log::Error(where + ": field '" + key + "." + it.key() + "' should be a string");
    }
}

}  // namespace

// An id that is present but empty counts as missing. Callers get an empty string in both cases and
// have to check for it.
std::string ServiceSettings::ProductId(const std::string& role) const {
    auto it = productIds.find(role);
    if (it == productIds.end() || it->second.empty()) {
        Log::Error("services settings: purchasing.productIds has no id for '" + role + "'");
        return {};
    }
    return it->second;
}

ServiceSettings ServiceSettings::FromJson(const json& j, const std::string& source) {
    ServiceSettings s;
    if (!j.is_object()) {
        Log::Error(source + ": should be a JSON object; the services use their defaults");
        return s;
    }
    // Only "scripted" assigns s.provider; "local" and an unknown word both leave the default of
    // ServiceSettings, the latter with a message.
    std::string provider = "local";
    Read(j, "provider", provider, source);
    if (provider == "scripted")
        s.provider = ServiceProvider::Scripted;
    else if (provider != "local")
        Log::Error(source + ": field 'provider' should be \"local\" or \"scripted\", not \"" + provider +
                   "\"");

    // A named object lets each conditional below yield a reference instead of a copy, and makes an
    // absent section read like one without fields.
    const json empty = json::object();
    const json& video = j.contains("rewardVideo") ? j["rewardVideo"] : empty;
    Read(video, "slotId", s.adSlotId, source + " rewardVideo");
    // The check only logs: an id of 8 digits is reported and still kept. An empty id means not
    // configured and passes without a message.
    if (!s.adSlotId.empty() && !AllOf(s.adSlotId, 9, IsDigit))
        Log::Error(source + ": field 'rewardVideo.slotId' should be 9 decimal digits");
    Read(video, "localSeconds", s.localVideoSeconds, source + " rewardVideo");
    // Zero is accepted; -1 is logged and becomes 5.
    if (!(s.localVideoSeconds >= 0)) {
        Log::Error(source + ": field 'rewardVideo.localSeconds' should not be negative; using 5");
        s.localVideoSeconds = 5;
    }
    Read(video, "localScreen", s.localVideoScreen, source + " rewardVideo");

    const json& compliance = j.contains("compliance") ? j["compliance"] : empty;
    Read(compliance, "gameId", s.complianceGameId, source + " compliance");
    // As with the slot id, a malformed value is reported but kept.
    if (!s.complianceGameId.empty() && !AllOf(s.complianceGameId, 18, IsLowerOrDigit))
        Log::Error(source + ": field 'compliance.gameId' should be 18 lowercase letters and digits");
    Read(compliance, "localConsentKey", s.localConsentKey, source + " compliance");

    const json& purchasing = j.contains("purchasing") ? j["purchasing"] : empty;
    ReadStringMap(purchasing, "productIds", s.productIds, source + " purchasing");
    ReadStringMap(purchasing, "subscriptionStoreIds", s.subscriptionStoreIds, source + " purchasing");
    Read(purchasing, "localScreen", s.localPurchaseScreen, source + " purchasing");
    if (purchasing.contains("localProducts") && purchasing["localProducts"].is_object()) {
        for (auto it = purchasing["localProducts"].begin(); it != purchasing["localProducts"].end(); ++it) {
            // Fresh for each product, so no title or price carries over from the one before. A
            // value that is not an object still gets an entry, with the default title and price.
            LocalProductInfo info;
            Read(it.value(), "title", info.title, source + " purchasing.localProducts." + it.key());
            Read(it.value(), "price", info.price, source + " purchasing.localProducts." + it.key());
            s.localProducts[it.key()] = info;
        }
    }

    // Kept as raw JSON; its contents are not checked here.
    if (j.contains("scripted")) {
        if (j["scripted"].is_object())
            s.scripted = j["scripted"];
        else
            Log::Error(source + ": field 'scripted' should be an object");
    }
    return s;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("services settings: cannot read '" + file.string() +
                   "'; the services have no identifiers");
        return {};
    }
    // The last argument turns exceptions off, so bad JSON, an empty file included, comes back as a
    // discarded value instead of throwing out of Load.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("services settings: '" + file.string() +
                   "' is not valid JSON; the services have no identifiers");
        return {};
    }
    // Only the file name, without its folders, goes in front of the messages.
    return FromJson(j, file.filename().string());
}

}  // namespace ms
