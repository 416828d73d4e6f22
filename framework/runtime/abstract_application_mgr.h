#pragma once
// The base of the application manager: it owns the start-up routine, which runs four stages one
// after another, each a nested routine that finishes before the next begins:
//   application environment, framework, outside SDKs, game start,
// and logs the cumulative cost after each of the first three ("init app env cost:<seconds>",
// "init framework", "init third lib") on the Game channel of the log.
//
// The subclass (T, a hosted singleton) returns a fresh routine from each stage operation and
// hands StartApp() to the routine runner itself; it calls ShowLogoPanel from its own framework
// stage. The routine is owned by whichever behaviour starts it and ends with it.

#include "engine/routines/routine.h"
#include "framework/runtime/hosted_singleton.h"
#include "framework/util/time_debugger.h"

namespace fw {

template <class T>
class AbstractApplicationMgr : public THostedSingleton<T> {
public:
    // A new start-up routine bound to this manager; not started.
    engine::Routine StartApp() {
        timeDebugger = TimeDebugger();
        timeDebugger.StartRecord();
        co_await InitAppEnvironment();
        timeDebugger.ShowCostTime("init app env");
        co_await InitFramework();
        timeDebugger.ShowCostTime("init framework");
        co_await InitThirdSDK();
        timeDebugger.ShowCostTime("init third lib");
        co_await StartGame();
    }

protected:
    explicit AbstractApplicationMgr(unsigned hooks = engine::kHookNone) : THostedSingleton<T>(hooks) {}

    // Opens the first screen; the base never calls it.
    virtual void ShowLogoPanel() = 0;
    virtual engine::Routine InitAppEnvironment() = 0;
    virtual engine::Routine InitThirdSDK() = 0;
    virtual engine::Routine InitFramework() = 0;
    virtual engine::Routine StartGame() = 0;

    // The start-up stopwatch, made anew each time the start-up routine begins.
    TimeDebugger timeDebugger;
};

}  // namespace fw
