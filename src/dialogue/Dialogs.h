#pragma once
// The plain records of a portrait conversation: one line (`Dialogs`) and one playable
// hero's portraits (`PlayerImage`). Both load from data as objects of their fields, e.g.
// {"leftIcon": "art/dialogue/hero1_normal.svg", "isLeftFirst": true, "messages": "..."}.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflect.h"

namespace ms {

struct Dialogs {
    SpriteAsset leftIcon;
    SpriteAsset rightIcon;
    bool isLeftFirst = false;  // the left portrait speaks this line
    std::string messages;      // the line, typed letter by letter
    AudioClipRef soundMessages;
    bool operator==(const Dialogs&) const = default;
};

struct PlayerImage {
    int ID = 1;  // the hero's id (Player::ID)
    SpriteAsset Normal;
    SpriteAsset Cry;
    SpriteAsset Sad;
    SpriteAsset Smile;
    SpriteAsset Angry;
    bool operator==(const PlayerImage&) const = default;
};

template <>
struct FieldCodec<Dialogs> {
    static constexpr const char* name =
        "dialogue line {\"leftIcon\", \"rightIcon\", \"isLeftFirst\", \"messages\", \"soundMessages\"}";
    static bool Load(const json& j, Dialogs& v, LoadContext& ctx);
    static void Save(const Dialogs& v, json& out, SaveContext& ctx);
};

template <>
struct FieldCodec<PlayerImage> {
    static constexpr const char* name =
        "portraits {\"ID\", \"Normal\", \"Cry\", \"Sad\", \"Smile\", \"Angry\"}";
    static bool Load(const json& j, PlayerImage& v, LoadContext& ctx);
    static void Save(const PlayerImage& v, json& out, SaveContext& ctx);
};

}  // namespace ms
