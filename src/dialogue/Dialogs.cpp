/*
 * Converts dialogue lines and hero portraits between JSON objects and their structs. Both Load
 * functions walk the keys present in the data and pass each to LoadKey, which uses the codec of
 * the field's own type and reports a mismatch without stopping. Both Save functions write the full
 * set of keys, under the same names Load compares against, so a renamed key has to change in both.
 */
#include "dialogue/Dialogs.h"

#include <nlohmann/json.hpp>

namespace ms {

namespace {

// Loads one key of a record through its field's codec; unknown keys and wrong types are
// one error line each, and the rest of the record still loads.
template <class T>
void LoadKey(const json& value, const std::string& key, T& field, LoadContext& ctx) {
    // The failure goes to the context only and is not returned, so one bad value does not make the
    // record's Load fail.
    if (!FieldCodec<T>::Load(value, field, ctx))
        ctx.Error("'" + key + "' has the wrong type (" + detail::JsonTypeName(value) + ")");
}

}  // namespace

bool FieldCodec<Dialogs>::Load(const json& j, Dialogs& v, LoadContext& ctx) {
    // The one case that fails the whole record; v is untouched then.
    if (!j.is_object()) return false;
    // A key that is absent leaves its field as it was: {"messages": "Hi"} loaded into a fresh
    // record keeps isLeftFirst false and both icons at their defaults.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "leftIcon")
            LoadKey(*it, k, v.leftIcon, ctx);
        else if (k == "rightIcon")
            LoadKey(*it, k, v.rightIcon, ctx);
        else if (k == "isLeftFirst")
            LoadKey(*it, k, v.isLeftFirst, ctx);
        else if (k == "messages")
            LoadKey(*it, k, v.messages, ctx);
        else if (k == "soundMessages")
            LoadKey(*it, k, v.soundMessages, ctx);
        else
            ctx.Error("unknown key '" + k +
                      "' (expected leftIcon, rightIcon, isLeftFirst, messages, soundMessages)");
    }
    return true;
}

void FieldCodec<Dialogs>::Save(const Dialogs& v, json& out, SaveContext& ctx) {
    out = {{"leftIcon", SaveValue(v.leftIcon, ctx)},
           {"rightIcon", SaveValue(v.rightIcon, ctx)},
           {"isLeftFirst", v.isLeftFirst},
           {"messages", v.messages},
           {"soundMessages", SaveValue(v.soundMessages, ctx)}};
}

// Follows the same rules as a dialogue line. An entry without "ID" keeps the default 1, so two
// such entries share an id and GetListImage returns the earlier one.
bool FieldCodec<PlayerImage>::Load(const json& j, PlayerImage& v, LoadContext& ctx) {
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "ID")
            LoadKey(*it, k, v.ID, ctx);
        else if (k == "Normal")
            LoadKey(*it, k, v.Normal, ctx);
        else if (k == "Cry")
            LoadKey(*it, k, v.Cry, ctx);
        else if (k == "Sad")
            LoadKey(*it, k, v.Sad, ctx);
        else if (k == "Smile")
            LoadKey(*it, k, v.Smile, ctx);
        else if (k == "Angry")
            LoadKey(*it, k, v.Angry, ctx);
        else
            ctx.Error("unknown key '" + k + "' (expected ID, Normal, Cry, Sad, Smile, Angry)");
    }
    return true;
}

void FieldCodec<PlayerImage>::Save(const PlayerImage& v, json& out, SaveContext& ctx) {
    out = {{"ID", v.ID},
           {"Normal", SaveValue(v.Normal, ctx)},
           {"Cry", SaveValue(v.Cry, ctx)},
           {"Sad", SaveValue(v.Sad, ctx)},
           {"Smile", SaveValue(v.Smile, ctx)},
           {"Angry", SaveValue(v.Angry, ctx)}};
}

}  // namespace ms
