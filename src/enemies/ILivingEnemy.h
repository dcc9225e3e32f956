#pragma once
// An enemy that is not an Enemy (the small single-purpose kinds) but still counts as one:
// the trace's "enemies" and the route checks count every living component of either kind.
namespace ms {

class Component;

class ILivingEnemy {
  public:
    virtual ~ILivingEnemy() = default;
    virtual bool IsLivingEnemy() const = 0;

    // True for an Enemy that is not dead and for an ILivingEnemy that says it lives.
    static bool Counts(const Component& c);
};

}  // namespace ms
