// Non-owning references to scene objects and components that turn empty when
// their target is destroyed. Targets carry a lifetime token; a Ref watches it.
#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref can point at. The token dies with the target.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<const void> LifetimeToken() const { return m_Token; }

protected:
    void EndLifetime() { m_Token.reset(); }  // refs turn empty from here on

private:
    std::shared_ptr<const void> m_Token = std::make_shared<char>(0);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_Target(target) {  // NOLINT: implicit by design, like a pointer
        if (target)
            m_Token = target->LifetimeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (m_Target && !m_Token.expired()) ? m_Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Ref(); }

private:
    T* m_Target = nullptr;
    std::weak_ptr<const void> m_Token;
};

}  // namespace engine
