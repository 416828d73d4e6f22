/*
 * Drives frames one at a time and does the bookkeeping that lets hooks create, disable and destroy
 * things while a frame is running. Such changes are parked and applied at fixed points in Step:
 * emptied phase hooks and new list members at its start, queued destructions at its end. The start
 * and destroy queues hold Ref handles that are tested again before use. A resting loop asks
 * SecondsUntilFrameNeeded, and Wake ends that rest from other threads.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <limits>

#include "engine/core/life_cycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

Runtime* g_Current = nullptr;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The per-frame lists of live behaviours: one for each of Update, LateUpdate and FixedUpdate,
// sorted by (ExecutionOrder, first-enable serial). Behaviours made live during a frame wait in
// `pending` until the next frame's merge; dead ones leave a hole that the merge closes. A pass never
// changes a list's size, so destroying or disabling during a pass is safe.
class Runtime::BehaviourLists {
public:
    // A pass walks `items`, where null marks a hole; `scratch` is the merge target, kept so its
    // storage is reused. A behaviour's m_Slot[k] is its index in `items`, -2 while it is in
    // `pending`, or -1 when it is in neither.
    struct List {
        std::vector<Behaviour*> items;
        std::vector<Behaviour*> pending;
        std::vector<Behaviour*> scratch;
        std::size_t holes = 0;
    };
    List lists[3];

    // The serial is handed out on the first enable and kept, so a behaviour that is disabled and
    // enabled again returns to its old place among equals.
    static bool Before(const Behaviour* a, const Behaviour* b) {
        const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
        if (oa != ob) return oa < ob;
        return a->m_EnableSerial < b->m_EnableSerial;
    }

    void Add(Behaviour& b) {
        for (int k = 0; k < 3; ++k) {
            if (!(b.m_Hooks & (1u << k))) continue;
            lists[k].pending.push_back(&b);
            b.m_Slot[k] = -2;
        }
    }

    // Leaving a hole keeps the positions of the other entries, so their slots stay right. A
    // pending entry has no position yet and is erased.
    void Remove(Behaviour& b) {
        for (int k = 0; k < 3; ++k) {
            List& l = lists[k];
            const int slot = b.m_Slot[k];
            if (slot >= 0) {
                l.items[static_cast<std::size_t>(slot)] = nullptr;
                ++l.holes;
            } else if (slot == -2) {
                std::erase(l.pending, &b);
            }
            b.m_Slot[k] = -1;
        }
    }

    // Merges two sorted runs and drops the holes. As (order, serial) pairs, items (0,1), hole,
    // (5,3) and pending (0,4) become (0,1), (0,4), (5,3). A list without changes is left alone.
    void Merge() {
        for (int k = 0; k < 3; ++k) {
            List& l = lists[k];
            if (l.pending.empty() && l.holes == 0) continue;
            std::stable_sort(l.pending.begin(), l.pending.end(), Before);
            l.scratch.clear();
            l.scratch.reserve(l.items.size() + l.pending.size());
            auto it = l.items.begin();
            auto pit = l.pending.begin();
            while (it != l.items.end() || pit != l.pending.end()) {
                if (it != l.items.end() && *it == nullptr) {
                    ++it;
                    continue;
                }
                if (pit == l.pending.end() || (it != l.items.end() && !Before(*pit, *it))) {
                    l.scratch.push_back(*it++);
                } else {
                    l.scratch.push_back(*pit++);
                }
            }
            l.items.swap(l.scratch);
            l.pending.clear();
            l.holes = 0;
            // Entries have moved, and Remove finds them by slot; a stale slot would null out
            // another behaviour.
            for (std::size_t i = 0; i < l.items.size(); ++i) l.items[i]->m_Slot[k] = static_cast<int>(i);
        }
    }

    template <class F>
    void Pass(int k, F&& call) {
        List& l = lists[k];
        const std::size_t n = l.items.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = l.items[i];
            if (b) call(*b);
        }
    }
};

Runtime::Runtime(RuntimeOptions options) : m_Options(options), m_Lists(std::make_unique<BehaviourLists>()) {
    assert(g_Current == nullptr && "one Runtime at a time");
    g_Current = this;
    m_RealStart = SteadySeconds();
    if (m_Options.virtualClock) {
        std::int64_t start = m_Options.virtualStartMicros;
        if (start == 0) start = Clock().NowUtcMicros();
        m_Clock.SetVirtualNow(start);
    }
}

// The scene goes first, while the services its hooks may use still exist; services then go from
// the newest back. m_Quitting makes a Quit from a teardown hook return without a broadcast, and
// g_Current is cleared last because teardown code still asks for it.
Runtime::~Runtime() {
    m_ShuttingDown = true;
    m_Quitting = true;
    m_Scene.DestroyAll();
    while (!m_Services.empty()) m_Services.pop_back();
    m_Scene.DestroyAll();  // anything a service made while shutting down
    if (g_Current == this) g_Current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_Current && "no Runtime exists");
    return *g_Current;
}

Runtime* Runtime::TryCurrent() { return g_Current; }

double Runtime::RealtimeNow() const {
    if (m_Options.virtualClock) return m_Time.unscaledTime;
    return SteadySeconds() - m_RealStart;
}

void Runtime::Step() {
    if (m_Options.virtualClock) {
        Step(m_Options.fixedFrameTime);
        return;
    }
    const double now = SteadySeconds();
    const double dt = m_LastStepReal == 0 ? m_Options.fixedFrameTime : now - m_LastStepReal;
    m_LastStepReal = now;
    Step(static_cast<float>(dt));
}

void Runtime::Step(float unscaledDelta) {
    // Cleared before any work, so a Wake that arrives during this frame stays set and asks for the
    // next one.
    m_WakeRequested.store(false, std::memory_order_relaxed);
    m_Time.BeginFrame(unscaledDelta, 0);
    if (m_Options.virtualClock) m_Clock.AdvanceVirtual(m_Time.unscaledDeltaTime);
    m_Time.realtimeSinceStartup = RealtimeNow();

    // RemovePhaseHook only empties a hook; its entry is erased here, before this frame runs any
    // phase.
    for (auto& hooks : m_Hooks) {
        std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
    }

    // Start runs before the merge, so behaviours it enables are merged too and can get their first
    // Update in this same frame.
    RunStarts();
    m_Lists->Merge();

    m_FixedAccumulator += m_Time.deltaTime;
    // Leftover time carries over. At scale 1, frames of 1/60 s with steps of 0.02 s give 0, 1, 1,
    // 1, 1, 1 steps. On the sixth frame the remainder equals one step only up to rounding, and the
    // 1e-7 margin keeps that step from slipping a frame.
    while (m_FixedAccumulator >= FrameTime::kFixedDeltaTime - 1e-7) {
        m_FixedAccumulator -= FrameTime::kFixedDeltaTime;
        m_Time.fixedTime += FrameTime::kFixedDeltaTime;
        m_Time.inFixedStep = true;
        m_Lists->Pass(2, [](Behaviour& b) { LifeCycle::Call("FixedUpdate", b, [&] { b.FixedUpdate(); }); });
        RunPhase(FramePhase::FixedUpdate);
        m_Time.inFixedStep = false;
    }

    RunPhase(FramePhase::EarlyUpdate);
    m_Lists->Pass(0, [](Behaviour& b) { LifeCycle::Call("Update", b, [&] { b.Update(); }); });
    RunPhase(FramePhase::Update);
    m_Lists->Pass(1, [](Behaviour& b) { LifeCycle::Call("LateUpdate", b, [&] { b.LateUpdate(); }); });
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    FlushDestroys();
}

void Runtime::Run(double seconds) {
    const double end = m_Time.unscaledTime + seconds - 1e-9;
    while (m_Time.unscaledTime < end && !m_QuitRequested) Step();
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames && !m_QuitRequested; ++i) Step();
}

// Swapping the queue out lets Start enable more behaviours, which get another round before this
// returns. A behaviour disabled and enabled again before its Start is queued twice; m_Started
// makes the second entry do nothing.
void Runtime::RunStarts() {
    std::vector<Ref<Behaviour>> batch;
    while (!m_StartQueue.empty()) {
        batch.swap(m_StartQueue);
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b || !b->m_Live || b->m_Started) continue;
            b->m_Started = true;
            LifeCycle::Call("Start", *b, [&] { b->Start(); });
        }
        batch.clear();
    }
}

void Runtime::RunPhase(FramePhase phase) {
    auto& hooks = m_Hooks[static_cast<int>(phase)];
    const std::size_t n = hooks.size();
    for (std::size_t i = 0; i < n && i < hooks.size(); ++i) {
        if (!hooks[i].fn) continue;
        const std::function<void()> fn = hooks[i].fn;  // the hook may remove itself
        try {
            fn();
        } catch (const std::exception& e) {
            log::Error("Exception in a frame hook: {}", e.what());
        }
    }
}

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
    auto& hooks = m_Hooks[static_cast<int>(phase)];
    const int id = m_NextHookId++;
    // upper_bound puts the new hook behind those of equal order: adding order 0 to orders 0, 0, 5
    // inserts at index 2.
    auto pos = std::upper_bound(hooks.begin(), hooks.end(), order,
                                [](int o, const Hook& h) { return o < h.order; });
    hooks.insert(pos, Hook{id, order, std::move(hook)});
    return id;
}

int Runtime::AddWakeSource(std::function<double()> secondsUntilDue) {
    const int id = m_NextWakeSourceId++;
    m_WakeSources.emplace_back(id, std::move(secondsUntilDue));
    return id;
}

void Runtime::RemoveWakeSource(int id) {
    std::erase_if(m_WakeSources, [id](const auto& s) { return s.first == id; });
}

double Runtime::SecondsUntilFrameNeeded() const {
    if (m_RedrawNeeded || !m_StartQueue.empty() || !m_DestroyObjects.empty() || !m_DestroyComponents.empty() ||
        m_WakeRequested.load(std::memory_order_relaxed)) {
        return 0;
    }
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& [id, source] : m_WakeSources) {
        // A negative answer counts as due now, so answers of 2.5 and -0.1 give 0. With no sources
        // the result stays infinity.
        soonest = std::min(soonest, std::max(0.0, source()));
        if (soonest == 0) break;
    }
    return soonest;
}

// The waker runs with the mutex held, so it must not call Wake or SetWaker, which lock the same
// non-recursive mutex. In return, the old waker is no longer running once SetWaker has returned.
void Runtime::Wake() {
    m_WakeRequested.store(true, std::memory_order_relaxed);
    std::lock_guard lock(m_WakerMutex);
    if (m_Waker) m_Waker();
}

void Runtime::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(m_WakerMutex);
    m_Waker = std::move(waker);
}

void Runtime::RemovePhaseHook(int id) {
    for (auto& hooks : m_Hooks) {
        for (auto& h : hooks) {
            if (h.id == id) h.fn = nullptr;
        }
    }
}

void Runtime::OnBehaviourLive(Behaviour& b) {
    m_Lists->Add(b);
    if (!b.m_Started) m_StartQueue.emplace_back(&b);
}

void Runtime::OnBehaviourDead(Behaviour& b) { m_Lists->Remove(b); }

void Runtime::QueueDestroy(SceneObject* o) {
    o->m_DestroyRequested = true;
    m_DestroyObjects.emplace_back(o);
}

void Runtime::QueueDestroy(Component* c) {
    c->m_DestroyRequested = true;
    m_DestroyComponents.emplace_back(c);
}

void Runtime::FlushDestroys() {
    // Destruction hooks may ask for more; those go in the same flush.
    while (!m_DestroyComponents.empty() || !m_DestroyObjects.empty()) {
        auto comps = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (auto& c : comps) DestroyImmediate(c.Get());
        auto objs = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        for (auto& o : objs) DestroyImmediate(o.Get());
    }
}

// Targets are gathered first, since a callback may change the tree. One destroyed meanwhile is
// skipped, but one that was merely disabled still gets the call.
void Runtime::BroadcastToBehaviours(const std::function<void(Behaviour&)>& fn) {
    std::vector<Ref<Behaviour>> targets;
    struct Walk {
        static void Down(const SceneObject& o, std::vector<Ref<Behaviour>>& out) {
            if (!o.ActiveInHierarchy()) return;
            for (const auto& c : o.Components()) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsActiveAndEnabled()) out.emplace_back(b);
            }
            for (const auto& child : o.Children()) Down(*child, out);
        }
    };
    for (const auto& r : m_Scene.Roots()) Walk::Down(*r, targets);
    for (auto& t : targets) {
        if (Behaviour* b = t.Get()) fn(*b);
    }
}

void Runtime::SetPaused(bool paused) {
    m_Paused = paused;
    BroadcastToBehaviours([paused](Behaviour& b) {
        LifeCycle::Call("OnApplicationPause", b, [&] { b.OnApplicationPause(paused); });
    });
}

// m_Quitting is set before the broadcast, so an OnApplicationQuit that calls Quit again returns at
// once.
void Runtime::Quit() {
    if (m_Quitting) return;
    m_Quitting = true;
    BroadcastToBehaviours([](Behaviour& b) { LifeCycle::Call("OnApplicationQuit", b, [&] { b.OnApplicationQuit(); }); });
    m_QuitRequested = true;
}

}  // namespace engine
