#pragma once
// Runtime: the scene, the clocks and the frame loop. One exists at a time (tests make one per
// case); Current() is it. The frame loop (Step) runs, in order:
//   1. clocks advance (BeginFrame)
//   2. Start of behaviours enabled since the last frame
//   3. physics steps of 0.02 s of scaled time (0..n): each runs FixedUpdate, then the FixedUpdate
//      phase hooks (physics, collision callbacks)
//   4. EarlyUpdate phase hooks (input, pointer events)
//   5. Update of behaviours, then the Update phase hooks (routines, tasks, tweens)
//   6. LateUpdate of behaviours, then the LateUpdate phase hooks (layout, canvases)
//   7. Render phase hooks
//   8. EndOfFrame phase hooks (end-of-frame routines), then deferred destruction
// Services (routines, tweens, UI, ...) live in the runtime and register phase hooks.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"

namespace engine {

class Behaviour;
class Component;
class SceneObject;

enum class FramePhase { FixedUpdate, EarlyUpdate, Update, LateUpdate, Render, EndOfFrame, Count };

struct RuntimeOptions {
    // Headless runs use the virtual clock and a fixed frame time.
    bool virtualClock = true;
    float fixedFrameTime = 1.0f / 60.0f;
    // Start of the virtual wall clock, microseconds since 1970 UTC (0 = the real time at start).
    std::int64_t virtualStartMicros = 0;
};

// Base of runtime services; destroyed in reverse order of creation, after the scene.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    Scene& ActiveScene() { return m_Scene; }
    FrameTime& Clocks() { return m_Time; }
    Clock& WallClock() { return m_Clock; }
    const RuntimeOptions& Options() const { return m_Options; }
    // Real seconds since start-up: live in real runs, the virtual elapsed time in headless runs.
    double RealtimeNow() const;

    // One frame of the configured fixed frame time (virtual clock) or of the real time elapsed.
    void Step();
    // One frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    // Frames until `seconds` of unscaled time have passed.
    void Run(double seconds);
    void RunFrames(int frames);

    // Phase hooks run in ascending `order`, then in the order they were added. The returned id
    // removes the hook.
    int AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemovePhaseHook(int id);

    // The service of type T, made on first use (T needs a constructor taking Runtime&).
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // Sends application pause or resume to every active, enabled behaviour.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    // Sends application quit to every active, enabled behaviour and asks the loop to end.
    void Quit();
    bool IsQuitting() const { return m_Quitting; }
    bool QuitRequested() const { return m_QuitRequested; }

    // Destroys every root not kept across scenes.
    void LoadNewScene() { m_Scene.UnloadNonKept(); }

    // Size of the screen (window or headless surface) in pixels; the back end sets it.
    Vector2 ScreenPixels() const { return m_ScreenPixels; }
    void SetScreenPixels(Vector2 size) { m_ScreenPixels = size; }

    // Something visible changed since the last drawn frame (set by transforms, graphics, ...).
    void MarkRedraw() { m_RedrawNeeded = true; }
    bool TakeRedraw() {
        bool r = m_RedrawNeeded;
        m_RedrawNeeded = false;
        return r;
    }

    // ---- Rest between frames ----
    // A window's frame loop rests while nothing is drawn and nothing is due. Services with timed
    // work add a source that answers how soon, in unscaled seconds, it needs the next frame (0: the
    // next one; infinity: nothing pending). The id removes the source.
    int AddWakeSource(std::function<double()> secondsUntilDue);
    void RemoveWakeSource(int id);
    // The soonest any source needs a frame; 0 while the runtime itself has work for the next frame
    // (starts, destructions, a redraw mark, a wake since the frame began).
    double SecondsUntilFrameNeeded() const;
    // From any thread: work was handed to the main thread, so a resting loop goes on at once (through
    // the waker the loop installs; a wake also keeps the next frame from resting).
    void Wake();
    void SetWaker(std::function<void()> waker);

    // Internal: used by SceneObject, Component and Behaviour.
    void OnBehaviourLive(Behaviour& b);
    void OnBehaviourDead(Behaviour& b);
    void QueueDestroy(SceneObject* o);
    void QueueDestroy(Component* c);
    std::int64_t NextEnableSerial() { return ++m_EnableSerial; }

private:
    struct Hook {
        int id;
        int order;
        std::function<void()> fn;
    };
    class BehaviourLists;

    void RunStarts();
    void RunPhase(FramePhase phase);
    void FlushDestroys();
    void BroadcastToBehaviours(const std::function<void(Behaviour&)>& fn);

    RuntimeOptions m_Options;
    FrameTime m_Time;
    Clock m_Clock;
    double m_RealStart = 0;
    double m_LastStepReal = 0;
    double m_FixedAccumulator = 0;
    std::unique_ptr<BehaviourLists> m_Lists;
    std::vector<Ref<Behaviour>> m_StartQueue;
    std::vector<Hook> m_Hooks[static_cast<int>(FramePhase::Count)];
    int m_NextHookId = 1;
    std::vector<Ref<SceneObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeService>>> m_Services;
    Scene m_Scene;
    std::int64_t m_EnableSerial = 0;
    bool m_Paused = false;
    bool m_Quitting = false;
    bool m_QuitRequested = false;
    bool m_RedrawNeeded = true;
    std::vector<std::pair<int, std::function<double()>>> m_WakeSources;
    int m_NextWakeSourceId = 1;
    std::atomic<bool> m_WakeRequested{false};
    std::mutex m_WakerMutex;
    std::function<void()> m_Waker;
    Vector2 m_ScreenPixels{1080, 1920};
    bool m_ShuttingDown = false;
};

template <class T>
T& Runtime::Service() {
    if (T* s = FindService<T>()) return *s;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    m_Services.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
}

template <class T>
T* Runtime::FindService() const {
    for (const auto& [type, s] : m_Services) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    }
    return nullptr;
}

}  // namespace engine
