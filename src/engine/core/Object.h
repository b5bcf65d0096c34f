#pragma once
// Object and Ref<T>: the base of everything that lives in a scene, and the weak handle that
// reaches it safely.
// [X] every Object owns a slot in a global table; a Ref holds the slot index and its
//     generation, so a Ref to a destroyed object reads as empty, never as a dangling pointer
// [X] Ref<T> works for interfaces too (it stores the T* as cast when it was made)
// [ ] not thread-safe: everything runs on the main thread
#include <cstdint>
#include <type_traits>

namespace td {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleIndex() const { return index_; }
    uint32_t HandleGeneration() const { return generation_; }

    /// True while the slot (index, generation) still names a live object.
    static bool IsAlive(uint32_t index, uint32_t generation);

private:
    uint32_t index_;
    uint32_t generation_;
};

/// A weak handle. Reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            const Object* o = ToObject(p);
            index_ = o->HandleIndex();
            generation_ = o->HandleGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }

    T* Get() const { return ptr_ && Object::IsAlive(index_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    // Interfaces (ITrap, IKit...) are not Objects themselves; the concrete object is.
    static const Object* ToObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(p);
        else return dynamic_cast<const Object*>(p);
    }

    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace td
