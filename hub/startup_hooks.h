#pragma once
// The start-up's calls into services that come with later work: each logs on the Game channel and
// does nothing until its service fills it in. Main thread only.

#include "engine/routines/routine.h"

namespace hub::startup {

// The analytics SDK's readiness check.
void InitAnalytics();
// Event reporting configured from "Config/event_config"; the start-up waits for the routine.
engine::Routine InitEventReports();
// The advertising layer (its configuration loads in a routine of its own, not waited for).
void InitAds();
// Opens the effect panel in the top band, open for the life of the application.
void InitEffectPanel();
// Opens the hub's logo panel with no arguments.
void ShowLogoPanel();
// Hands on seconds of play time to the analytics facade (which counts them on the install day).
void AddPlayTimes(float seconds);

}  // namespace hub::startup
