#pragma once
// Delayed calls as engine routines owned by a behaviour.

#include <functional>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace fw::CustomExtensions {

// Calls `call` once, later, from a routine owned by `obj`: with a delay of 0 or less on the next
// frame (never in this one), else in the first frame whose scaled game time has reached the start
// time plus `delay` seconds (a time scale of 0 holds it). The routine ends without calling when
// it is stopped or `obj` is destroyed or deactivated first. An empty `call` makes it end quietly.
// Refused (an empty handle, one error line) when `obj`'s object is not active.
engine::RoutineHandle CallWithDelay(engine::Behaviour& obj, float delay, std::function<void()> call);

}  // namespace fw::CustomExtensions
