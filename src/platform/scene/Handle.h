#pragma once
// A weak reference to an Object kept across frames. It is checked on every use and reads
// as empty once the target is destroyed; never hold a raw pointer past the current call.
#include <type_traits>

#include "platform/scene/Object.h"

namespace ms {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT: converting from a live pointer is the normal way in
        if (target) id_ = static_cast<const Object*>(target)->Id();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    T* Get() const {
        Object* o = Object::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace ms
