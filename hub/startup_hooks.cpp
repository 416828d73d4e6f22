#include "hub/startup_hooks.h"

#include "framework/util/log.h"
#include "hub/effect/effect_panel_access.h"

namespace hub::startup {

void InitAnalytics() { fw::Log::i("[startup] analytics: not built yet", fw::LogFlag::Game); }

engine::Routine InitEventReports() {
    fw::Log::i("[startup] event reports: not built yet", fw::LogFlag::Game);
    co_return;
}

void InitAds() { fw::Log::i("[startup] ads: not built yet", fw::LogFlag::Game); }

void InitEffectPanel() { OpenEffectPanel(); }

void ShowLogoPanel() { fw::Log::i("[startup] logo panel: not built yet", fw::LogFlag::Game); }

void AddPlayTimes(float) {}

}  // namespace hub::startup
