/*
 * Forwards the start-up's steps to the services and panels that carry them out; InitEventReports
 * finishes only when the report manager's own routine has, and InitAds is skipped without an
 * AdsHelper.
 */
#include "hub/startup_hooks.h"

#include "hub/ads_helper.h"
#include "hub/effect/effect_panel_access.h"
#include "hub/event_helper.h"
#include "hub/nav/hub_pages.h"
#include "sdk/events/event_report_mgr.h"
#include "sdk/events/firebase_mgr.h"

namespace hub::startup {

void InitAnalytics() { sdk::FirebaseMgr::S().Init(); }

engine::Routine InitEventReports() { co_await sdk::EventReportMgr::S().Init("Config/event_config"); }

void InitAds() {
    if (AdsHelper* ads = AdsHelper::S()) ads->Init();
}

void InitEffectPanel() { OpenEffectPanel(); }

void ShowLogoPanel() { OpenLogoPanel(); }

void AddPlayTimes(float seconds) { EventHelper::AddPlayTimes(seconds); }

}  // namespace hub::startup
