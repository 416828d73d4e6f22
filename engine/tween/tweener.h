#pragma once
// Internal: a tween of one value of type T through a getter and a setter.

#include <functional>
#include <utility>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_value.h"

namespace engine::detail {

template <class T>
class Tweener final : public TweenCore {
public:
    using Traits = TweenValue<T>;

    Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_EndArg(end) {
        duration = seconds;
    }

    void Startup() override {
        if (!m_FromSet) m_Start = m_Getter();
        m_End = relative ? Traits::Add(m_Start, m_EndArg) : m_EndArg;
        m_Change = Traits::Change(m_Start, m_End);
    }

    void Render(double /*from*/, double to, Mode /*mode*/) override {
        const LoopPoint p = Locate(to);
        T v = Traits::At(m_Start, m_End, m_Change, EaseAt(p.t));
        if (loopType == LoopType::Incremental && p.loop > 0) v = Traits::Add(v, Traits::Loop(m_Change, p.loop));
        m_Setter(v);
    }

    void Dispose() override {
        TweenCore::Dispose();
        m_Getter = nullptr;
        m_Setter = nullptr;
    }

    // Starts from the end value given and goes to the current one (or to current + end when
    // `relativeFrom`); the start value is set at once.
    void FromCurrent(bool relativeFrom) override {
        const T current = m_Getter();
        m_Start = relativeFrom ? Traits::Add(current, m_EndArg) : m_EndArg;
        m_EndArg = current;
        relative = false;
        Begin();
    }
    // Starts from `value` (set at once) and goes to the end value given.
    void FromValue(T value) {
        m_Start = value;
        Begin();
    }

private:
    void Begin() {
        m_FromSet = true;
        m_Setter(m_Start);
    }

    std::function<T()> m_Getter;
    std::function<void(T)> m_Setter;
    T m_EndArg{};
    T m_Start{};
    T m_End{};
    T m_Change{};
    bool m_FromSet = false;
};

}  // namespace engine::detail
