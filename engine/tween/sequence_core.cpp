#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::detail {

SequenceCore::SequenceCore() {
    // A sequence keeps its children's timing unless an ease is asked for.
    ease.kind = Ease::Linear;
}

void SequenceCore::Add(Item item) {
    auto pos = std::upper_bound(m_Items.begin(), m_Items.end(), item.start,
                                [](double t, const Item& i) { return t < i.start; });
    m_Items.insert(pos, std::move(item));
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (Locked()) {
        log::Error("A sequence cannot take tweens once it has started");
        return false;
    }
    if (!tween || tween.get() == this || tween->killed || tween->nested || tween->startupDone) {
        log::Error("A sequence takes only tweens that have not started and are not in a sequence");
        return false;
    }
    if (tween->loops < 0) {
        log::Warning("An endless tween in a sequence plays one loop");
        tween->loops = 1;
    }
    tween->nested = true;
    tween->playing = true;
    at = std::max(0.0, at);
    Item item;
    item.start = at;
    item.span = tween->delay + tween->FullDuration();
    item.tween = tween;
    m_LastInsert = at;
    duration = std::max(duration, at + item.span);
    Add(std::move(item));
    return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (Locked()) {
        log::Error("A sequence cannot take callbacks once it has started");
        return;
    }
    Item item;
    item.start = std::max(0.0, at);
    item.callback = std::move(callback);
    m_LastInsert = item.start;
    duration = std::max(duration, item.start);
    Add(std::move(item));
}

void SequenceCore::PrependInterval(double seconds) {
    if (Locked() || seconds <= 0) return;
    for (Item& i : m_Items) i.start += seconds;
    m_LastInsert += seconds;
    duration += seconds;
}

bool SequenceCore::LinksAlive() const {
    if (!TweenCore::LinksAlive()) return false;
    for (const Item& i : m_Items) {
        if (i.tween && !i.tween->LinksAlive()) return false;
    }
    return true;
}

double SequenceCore::SeqTime(int loop, double positionInLoop) const {
    if (duration <= 0) return 0;
    double t = std::clamp(positionInLoop / duration, 0.0, 1.0);
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    return EaseAt(static_cast<float>(t)) * duration;
}

void SequenceCore::PlaceChild(Item& item, double at, Mode mode) {
    TweenCore& child = *item.tween;
    const double local = std::clamp(at - item.start, 0.0, item.span);
    const Mode childMode = mode == Mode::Update ? Mode::Update : Mode::Silent;
    if (local < child.delay) {
        // Back before the tween's start: its start values, if it ever began.
        if (child.startupDone) child.MoveTo(0, Mode::Silent);
        return;
    }
    child.MoveTo(local - child.delay, childMode);
}

// Moves the time line from m_Line to `to` (seconds, eased), rendering every item whose span the
// move touches: forward in start order, backward in reverse order. Callbacks fire on forward moves
// in Update mode.
void SequenceCore::MoveLine(double to, Mode mode) {
    const double from = m_Line;
    if (to >= from) {
        for (std::size_t i = 0; i < m_Items.size() && !killed; ++i) {
            Item& item = m_Items[i];
            if (item.start > to) break;
            if (item.tween) {
                if (item.start + item.span >= from) PlaceChild(item, to, mode);
            } else if (item.start > from && mode == Mode::Update) {
                Call(item.callback);
            }
        }
    } else {
        for (std::size_t i = m_Items.size(); i-- > 0 && !killed;) {
            Item& item = m_Items[i];
            if (!item.tween || item.start > from) continue;
            if (item.start + item.span >= to) PlaceChild(item, to, mode);
        }
    }
    // After a silent move back to the start, the start's callbacks fire again on the way forward.
    m_Line = (mode == Mode::Silent && to <= 0) ? -1 : to;
}

void SequenceCore::Render(double, double to, Mode mode) {
    const LoopPoint target = Locate(to);
    // Walk the loops between the one last rendered and the target one, so that every child passes
    // its end values and callbacks fire once per loop.
    int loop = m_LineLoop;
    if (target.loop < loop) {
        // Moving back over loops (a rewind or a Goto): restart from the target loop's start.
        MoveLine(SeqTime(target.loop, 0), Mode::Silent);
        loop = target.loop;
        m_LineLoop = loop;
    }
    // Skip loops that a long frame jumps over entirely.
    if (target.loop - loop > 2) loop = target.loop - 2;
    while (loop < target.loop && !killed) {
        MoveLine(SeqTime(loop, duration), mode);
        ++loop;
        m_LineLoop = loop;
        const double startOfNext = SeqTime(loop, 0);
        if (startOfNext != m_Line) MoveLine(startOfNext, Mode::Silent);  // a restart loop rewinds
        if (m_Line <= 0) m_Line = -1;  // the new loop's callbacks at time 0 fire again
    }
    if (!killed) MoveLine(SeqTime(target.loop, target.position), mode);
}

void SequenceCore::Dispose() {
    TweenCore::Dispose();
    std::vector<Item> items = std::move(m_Items);
    m_Items.clear();
    for (Item& i : items) {
        if (i.tween) {
            i.tween->killed = true;
            i.tween->Dispose();
        }
    }
}

}  // namespace engine::detail
