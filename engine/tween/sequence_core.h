#pragma once
// Internal: a sequence, a time line of tweens and callbacks that it drives as one tween.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Places `tween` (not started, not in another sequence) at `at` seconds. False when refused.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(double at, std::function<void()> callback);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(m_LastInsert, tween); }
    void AppendInterval(double seconds) { duration += std::max(0.0, seconds); }
    void PrependInterval(double seconds);
    bool Locked() const { return startupDone || killed; }

    bool LinksAlive() const override;
    void Render(double from, double to, Mode mode) override;
    void Dispose() override;

private:
    struct Item {
        double start = 0;
        double span = 0;  // delay and loops of the tween included
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    void Add(Item item);
    double SeqTime(int loop, double positionInLoop) const;
    void MoveLine(double to, Mode mode);
    void PlaceChild(Item& item, double at, Mode mode);

    std::vector<Item> m_Items;  // by start time, in insertion order at equal times
    double m_LastInsert = 0;
    double m_Line = -1;  // time line position last rendered; -1 before the loop began
    int m_LineLoop = 0;
};

}  // namespace engine::detail
