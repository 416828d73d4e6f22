#pragma once
// The runtime service that owns started routines and resumes them each frame.

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/routines/routine.h"

namespace engine {

class SceneObject;

struct RoutineEntry {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    Ref<SceneObject> ownerObject;
    std::uint64_t ownerDeactivations = 0;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Wait::Kind kind = Wait::Kind::Frame;
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    std::int64_t suspendFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool failed = false;
    bool finished = false;
};

class RoutineScheduler : public RuntimeService {
public:
    explicit RoutineScheduler(Runtime& runtime);
    ~RoutineScheduler() override;

    RoutineHandle Start(Behaviour& owner, Routine routine, std::string name);
    void Stop(RoutineHandle handle);
    void Stop(const Behaviour& owner, const std::string& name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count(const Behaviour& owner) const;
    // Unscaled seconds until a suspended routine may resume: the soonest time wait, 0 for waits
    // that look every frame, infinity when none waits.
    double SecondsUntilDue() const;

private:
    void Pass(bool endOfFrame);
    void Resume(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    void StopEntry(RoutineEntry& e);
    bool OwnerGone(const RoutineEntry& e) const;
    void Compact();

    Runtime& m_Runtime;
    std::vector<std::unique_ptr<RoutineEntry>> m_Entries;
    std::uint64_t m_NextId = 1;
    int m_UpdateHook = 0;
    int m_EndHook = 0;
    int m_WakeSource = 0;
    int m_Depth = 0;  // nesting of passes and starts; compaction waits for 0
};

}  // namespace engine
