#pragma once
// The HUD's key icon, told when the player picks up a key and when one is used.
namespace ms {

class IKeyIcon {
  public:
    virtual ~IKeyIcon() = default;
    virtual void Get() = 0;
    virtual void Used() = 0;
};

}  // namespace ms
