#pragma once
// Plain singletons: an ordinary object made on first use and kept for the life of the process.
//
//   class EnumEventSystem : public TSingleton<EnumEventSystem> { ... };
//   TSingleton<EnumEventSystem>::S().Send(...);
//
// Creation runs under one re-entrant lock per type: the instance is stored, then its
// OnSingletonInit runs, so the hook (and anything it calls on the creating thread) may read S and
// gets the same instance. Other threads that read S meanwhile wait until the hook has finished.
// A hook that throws leaves the instance stored (the hook is not run again); a constructor that
// throws stores nothing (the next read tries again); either exception reaches the caller of S.
// A constructor that reads its own S throws std::logic_error instead of recursing.

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace fw {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    // Runs once, after the singleton was made.
    virtual void OnSingletonInit() {}
};

template <class T>
class TSingleton : public ISingleton {
public:
    // The instance, made on first read (on any thread). It lives until the process ends.
    static T& S() {
        if (T* ready = s_Ready.load(std::memory_order_acquire)) return *ready;
        std::lock_guard lock(s_Lock);
        if (s_Owned) return *s_Owned;  // made by this thread (its hook is running) or just now
        if (s_Constructing) throw std::logic_error("a singleton's constructor read its own instance");
        s_Constructing = true;
        struct Reset {
            ~Reset() { s_Constructing = false; }
        } reset;
        s_Owned = std::make_unique<T>();
        T& instance = *s_Owned;
        struct Publish {
            T& t;
            ~Publish() { s_Ready.store(&t, std::memory_order_release); }
        } publish{instance};
        instance.OnSingletonInit();
        return instance;
    }

protected:
    TSingleton() = default;

private:
    static inline std::recursive_mutex s_Lock;
    static inline std::unique_ptr<T> s_Owned;     // guarded by s_Lock until published
    static inline std::atomic<T*> s_Ready{nullptr};  // set once the hook has run (or thrown)
    static inline bool s_Constructing = false;    // guarded by s_Lock
};

}  // namespace fw
