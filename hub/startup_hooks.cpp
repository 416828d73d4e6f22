#include "hub/startup_hooks.h"

#include "framework/util/log.h"

namespace hub::startup {

void InitAnalytics() { fw::Log::i("[startup] analytics: not built yet", fw::LogFlag::Game); }

engine::Routine InitEventReports() {
    fw::Log::i("[startup] event reports: not built yet", fw::LogFlag::Game);
    co_return;
}

void InitAds() { fw::Log::i("[startup] ads: not built yet", fw::LogFlag::Game); }

void InitEffectPanel() { fw::Log::i("[startup] effect panel: not built yet", fw::LogFlag::Game); }

void ShowLogoPanel() { fw::Log::i("[startup] logo panel: not built yet", fw::LogFlag::Game); }

void AddPlayTimes(float) {}

}  // namespace hub::startup
