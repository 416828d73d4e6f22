#pragma once
// The publish-subscribe bus. Listeners subscribe under an int key, given as an int or as a value
// of any enumeration (its integer value: equal values of different enumerations name one event),
// and a send calls the key's listeners in the order they subscribed with (the int key, the
// arguments). A second subscription of an equal listener under one key is refused.
//
// The game-wide bus is TSingleton<EnumEventSystem>::S(); a bus can also come from the generic
// object pool. Listener lists are live: a listener may remove itself during a send (the walk goes
// on with its old successor); one removed by an earlier listener is not called; one subscribed
// during a send is called later in that send. A listener's exception goes to the sender and skips
// the later listeners. Main thread only.
//
// Arguments are std::any values: Send(EngineEventID::BackKeyDown, &info) passes a
// KeyCodeEventInfo*, read back with std::any_cast<KeyCodeEventInfo*>(param[0]).

#include <any>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/delegate.h"
#include "framework/runtime/cacheable.h"
#include "framework/runtime/singleton.h"
#include "framework/util/enum_table.h"

namespace fw {

using EventParams = std::span<const std::any>;
using OnEvent = engine::Delegate<void(int, EventParams)>;

template <class K>
concept EventKey = std::is_enum_v<K> || (std::is_integral_v<K> && !std::is_same_v<K, bool>);

template <EventKey K>
constexpr int EventKeyValue(K key) {
    return static_cast<int>(key);
}

// The key as the refusal line writes it: an enumeration member's name, else decimal digits.
template <EventKey K>
std::string EventKeyText(K key) {
    if constexpr (NamedEnum<K>) return EnumToString(key);
    else return std::to_string(static_cast<long long>(key));
}

class EnumEventSystem : public TSingleton<EnumEventSystem>, public ICacheAble {
public:
    EnumEventSystem();
    ~EnumEventSystem() override;
    EnumEventSystem(const EnumEventSystem&) = delete;
    EnumEventSystem& operator=(const EnumEventSystem&) = delete;

    // Subscribes `fun` under the key; false (and a Framework line "Already Register Same Event:"
    // with the key) when an equal listener is already there.
    template <EventKey K>
    bool Register(K key, const OnEvent& fun) {
        return RegisterValue(EventKeyValue(key), fun, [&] { return EventKeyText(key); });
    }
    // Removes the first equal listener from the key; nothing when absent.
    template <EventKey K>
    void UnRegister(K key, const OnEvent& fun) {
        UnRegisterValue(EventKeyValue(key), fun);
    }
    // Calls the key's listeners; false when the key never had a subscription.
    template <EventKey K, class... P>
    bool Send(K key, P&&... param) {
        if constexpr (sizeof...(P) == 0) {
            return SendValue(EventKeyValue(key), {});
        } else {
            const std::array<std::any, sizeof...(P)> params{std::any(std::forward<P>(param))...};
            return SendValue(EventKeyValue(key), params);
        }
    }

    // Forgets every key and listener (a send under way stops after its current listener).
    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void cacheFlag(bool cached) override { m_CacheFlag = cached; }

private:
    struct Node;
    class ListenerWrap;

    template <class F>
    bool RegisterValue(int key, const OnEvent& fun, F&& keyText) {
        if (Contains(key, fun)) {
            RefuseSecond(keyText());
            return false;
        }
        Append(key, fun);
        return true;
    }
    bool Contains(int key, const OnEvent& fun);
    void Append(int key, const OnEvent& fun);
    static void RefuseSecond(const std::string& keyText);
    void UnRegisterValue(int key, const OnEvent& fun);
    bool SendValue(int key, EventParams param);

    std::unordered_map<int, std::unique_ptr<ListenerWrap>> m_AllListenerMap;
    bool m_CacheFlag = false;
};

}  // namespace fw
