/*
 * Translates failure reasons and platforms between enum values and the names data uses, and keeps
 * the product list that stores build from a catalogue. Three constant tables each serve both
 * directions: the ToString overloads search them by value, the Parse functions by name.
 * StoreProducts holds its products by value in catalogue order, and its lookups are linear scans
 * that hand out pointers into that list.
 */
#include "platform/services/StoreCatalogue.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace ms {
namespace {

// The array size must equal the number of rows: a missing row would leave a null name, which Parse
// would then compare with a string.
constexpr std::array<std::pair<PurchaseFailureReason, const char*>, 8> kFailure{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};
constexpr std::array<std::pair<InitializationFailureReason, const char*>, 3> kInit{{
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
}};
constexpr std::array<std::pair<RuntimePlatform, const char*>, 6> kPlatform{{
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::Other, "Other"},
}};

// A value without a row reads as "Unknown". Only kFailure has a row of that name, so for the other
// tables this result does not parse back.
template <class E, size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& table, E value) {
    for (auto& [v, name] : table)
        if (v == value) return name;
    return "Unknown";
}

// Matches the exact spelling, case included; on false `out` keeps the caller's value.
template <class E, size_t N>
bool Parse(const std::array<std::pair<E, const char*>, N>& table, const std::string& name, E& out) {
    for (auto& [v, n] : table)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace

const char* ToString(InitializationFailureReason reason) {
    return NameOf(kInit, reason);
}
const char* ToString(PurchaseFailureReason reason) {
    return NameOf(kFailure, reason);
}
const char* ToString(RuntimePlatform platform) {
    return NameOf(kPlatform, platform);
}
bool ParseFailureReason(const std::string& name, PurchaseFailureReason& out) {
    return Parse(kFailure, name, out);
}
bool ParseInitFailureReason(const std::string& name, InitializationFailureReason& out) {
    return Parse(kInit, name, out);
}
bool ParsePlatform(const std::string& name, RuntimePlatform& out) {
    return Parse(kPlatform, name, out);
}

// Replaces the whole list, so pointers from an earlier Find no longer hold. Ids "a", "", "a", "b"
// give two products, "a" and "b", with the first "a" kept.
void StoreProducts::Build(const std::vector<ProductDefinition>& catalogue) {
    products_.clear();
    for (const ProductDefinition& d : catalogue) {
        if (d.id.empty() || Find(d.id)) continue;
        Product p;
        p.definition = d;
        p.storeSpecificId = d.id;
        p.title = d.id;
        products_.push_back(std::move(p));
    }
}

// The pointer lasts only until the next Build or Remove; null means the id is not listed.
Product* StoreProducts::Find(const std::string& id) {
    for (Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

const Product* StoreProducts::Find(const std::string& id) const {
    return const_cast<StoreProducts*>(this)->Find(id);
}

// Later products move down to close the gap, keeping their order. An unknown id changes nothing.
void StoreProducts::Remove(const std::string& id) {
    products_.erase(std::remove_if(products_.begin(), products_.end(),
                                   [&](const Product& p) { return p.definition.id == id; }),
                    products_.end());
}

// The literals must match SDL's own spelling, such as "Mac OS X"; any other name gives Other.
RuntimePlatform CurrentRuntimePlatform() {
    const char* p = SDL_GetPlatform();
    if (std::strcmp(p, "Android") == 0) return RuntimePlatform::Android;
    if (std::strcmp(p, "iOS") == 0) return RuntimePlatform::IPhonePlayer;
    if (std::strcmp(p, "Mac OS X") == 0) return RuntimePlatform::OSXPlayer;
    if (std::strcmp(p, "Linux") == 0) return RuntimePlatform::LinuxPlayer;
    if (std::strcmp(p, "Windows") == 0) return RuntimePlatform::WindowsPlayer;
    return RuntimePlatform::Other;
}

}  // namespace ms
