/*
 * Runs each ad unit as a small state machine on a clock that only Tick advances. Load and show
 * calls take m_Mutex, write a log line and change a unit's state or set a due time; Tick compares
 * the clock with those times, decides outcomes and raises the results. Events go through Raise,
 * which logs them and posts a closure to the dispatcher. Load, IsReady and Show lock for
 * themselves, while the other private helpers expect the caller to hold the mutex. The presenter
 * is called only after the lock is released.
 */
#include "engine/vendor/ad_mediation_sdk.h"

#include "engine/core/log.h"

#include <fmt/format.h>

namespace engine::vendor {
namespace {

constexpr std::string_view kSdk = "ads";

// "Interstitial", "Rewarded", "Banner": the prefix of the callback names in the event log.
std::string Title(AdFormat format) {
    // The arithmetic turns "rewarded" into "Rewarded". It suits only a name that is not empty and
    // starts with a lower-case ASCII letter.
    std::string name(AdFormatName(format));
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

Json UnitArgs(const std::string& adUnitId) {
    return Json{{"adUnitId", adUnitId}};
}

Json InfoArgs(const AdInfo& info) {
    return Json{{"adUnitId", info.adUnitId},
                {"network", info.networkName},
                {"revenue", info.revenue},
                {"precision", info.revenuePrecision}};
}

Json ErrorArgs(const std::string& adUnitId, const AdError& error) {
    return Json{{"adUnitId", adUnitId}, {"code", error.code}, {"message", error.message}};
}

}  // namespace

// m_Random reads the seed from the member, not from the parameter, which has been moved from by
// then. This relies on m_Simulation being declared before m_Random.
AdMediationSdk::AdMediationSdk(EventLog& log, CallbackDispatcher& dispatcher, AdSimulation simulation)
    : m_Log(log), m_Dispatcher(dispatcher), m_Simulation(std::move(simulation)), m_Random(m_Simulation.seed) {}

void AdMediationSdk::SetSimulation(AdSimulation simulation) {
    std::lock_guard lock(m_Mutex);
    // The seed is read before the move below. Reseeding restarts the random sequence, but due
    // times already set for loads and initialisation keep their old delays.
    m_Random.Seed(simulation.seed);
    m_Simulation = std::move(simulation);
}

AdSimulation AdMediationSdk::Simulation() const {
    std::lock_guard lock(m_Mutex);
    return m_Simulation;
}

void AdMediationSdk::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    std::lock_guard lock(m_Mutex);
    m_Presenter = std::move(presenter);
}

void AdMediationSdk::ReleasePresenter(const AdPresenter& presenter) {
    std::lock_guard lock(m_Mutex);
    if (m_Presenter.get() == &presenter) m_Presenter.reset();
}

// --- initialisation ---------------------------------------------------------------------------

void AdMediationSdk::SetSdkKey(std::string_view sdkKey) {
    std::lock_guard lock(m_Mutex);
    m_SdkKey = sdkKey;
    // The log line gets the result of MaskSecret, while m_SdkKey keeps the key as passed.
    m_Log.Append(kSdk, "call", "SetSdkKey", Json{{"sdkKey", MaskSecret(sdkKey)}});
}

void AdMediationSdk::Initialize() {
    std::lock_guard lock(m_Mutex);
    // A repeated call is ignored both while initialisation is pending and after it is done, so the
    // due time is never pushed back. The call is still logged.
    bool ignored = m_Initializing || m_Initialized;
    m_Log.Append(kSdk, "call", "Initialize", Json{{"ignored", ignored}});
    if (ignored) return;
    if (m_SdkKey.empty()) log::Warning("ads: initialised without an SDK key");
    m_Initializing = true;
    // With the clock at 2.0 and a delay of 0.5, the first Tick that brings the clock to 2.5 or
    // more completes initialisation.
    m_InitializedAt = m_Now + m_Simulation.initDelay;
}

bool AdMediationSdk::IsInitialized() const {
    std::lock_guard lock(m_Mutex);
    return m_Initialized;
}

// --- full-screen units ------------------------------------------------------------------------

void AdMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(AdFormat::Interstitial, adUnitId);
}
bool AdMediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(AdFormat::Interstitial, adUnitId);
}
void AdMediationSdk::ShowInterstitial(const std::string& adUnitId) {
    Show(AdFormat::Interstitial, adUnitId);
}
void AdMediationSdk::LoadRewarded(const std::string& adUnitId) {
    Load(AdFormat::Rewarded, adUnitId);
}
bool AdMediationSdk::IsRewardedReady(const std::string& adUnitId) {
    return IsReady(AdFormat::Rewarded, adUnitId);
}
void AdMediationSdk::ShowRewarded(const std::string& adUnitId) {
    Show(AdFormat::Rewarded, adUnitId);
}

// Knows only the two full-screen formats: Banner would get the interstitial lists, so callers that
// serve banners pick m_BannerEvents themselves. The rewarded lists come back as their base type,
// without receivedReward.
FullScreenAdEvents& AdMediationSdk::EventsOf(AdFormat format) {
    if (format == AdFormat::Rewarded) return m_RewardedEvents;
    return m_InterstitialEvents;
}

std::map<std::string, AdMediationSdk::FullScreenUnit>& AdMediationSdk::UnitsOf(AdFormat format) {
    return format == AdFormat::Rewarded ? m_Rewarded : m_Interstitials;
}

// Takes the network and revenue from the simulation as it is now. Callers copy the result into
// their closures, so a later SetSimulation does not alter an event already raised.
AdInfo AdMediationSdk::InfoFor(const std::string& adUnitId, AdFormat format) const {
    return AdInfo{adUnitId, format, m_Simulation.networkName, m_Simulation.revenue, m_Simulation.revenuePrecision};
}

// Runs with m_Mutex held, so the log shows events in the order they were raised, not delivered.
// Post must not run the closure on the spot: the mutex is not recursive, and a listener that
// called back into the SDK would deadlock.
void AdMediationSdk::Raise(std::string_view name, Json args, std::function<void()> deliver) {
    m_Log.Append(kSdk, "callback", name, std::move(args));
    m_Dispatcher.Post(std::move(deliver));
}

void AdMediationSdk::RaiseLoaded(AdFormat format, const std::string& adUnitId) {
    AdInfo info = InfoFor(adUnitId, format);
    auto& list = format == AdFormat::Banner ? m_BannerEvents.loaded : EventsOf(format).loaded;
    // The closure copies the id and info but refers to a list inside this SDK, so it must not run
    // once the SDK is gone. The same holds for the other raised events.
    Raise(Title(format) + "Loaded", InfoArgs(info), [&list, adUnitId, info] { list.Invoke(adUnitId, info); });
}

void AdMediationSdk::RaiseLoadFailed(AdFormat format, const std::string& adUnitId, AdError error) {
    auto& list = format == AdFormat::Banner ? m_BannerEvents.loadFailed : EventsOf(format).loadFailed;
    Raise(Title(format) + "LoadFailed", ErrorArgs(adUnitId, error),
          [&list, adUnitId, error] { list.Invoke(adUnitId, error); });
}

void AdMediationSdk::RaiseRevenue(AdFormat format, const std::string& adUnitId) {
    AdInfo info = InfoFor(adUnitId, format);
    auto& list = format == AdFormat::Banner ? m_BannerEvents.revenuePaid : EventsOf(format).revenuePaid;
    Raise(Title(format) + "RevenuePaid", InfoArgs(info), [&list, adUnitId, info] { list.Invoke(adUnitId, info); });
}

// Scripted failures are used up first and draw no random number, so they do not shift the seeded
// sequence. Full-screen units and banners share this one counter and one sequence.
std::optional<AdError> AdMediationSdk::DrawLoadOutcome() {
    if (m_Simulation.loadFailures > 0) {
        --m_Simulation.loadFailures;
        return AdError{ad_error::kScriptedLoadFailure, "Scripted load failure"};
    }
    double draw = m_Random.NextUInt() / 4294967296.0;  // [0, 1)
    // The strict comparison makes the ends exact: a fillRate of 0 never fills and a fillRate of 1
    // always does. At 0.5, a draw of 0.25 fills and a draw of 0.5 does not.
    if (draw < m_Simulation.fillRate) return std::nullopt;
    return AdError{ad_error::kNoFill, "No Fill"};
}

void AdMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(m_Mutex);
    Json args = UnitArgs(adUnitId);
    // Creates the unit, in state Idle, on the first load of its id, even if the load is then
    // refused.
    FullScreenUnit& unit = UnitsOf(format)[adUnitId];
    if (!m_Initialized) {
        args["refused"] = "not initialised";
        m_Log.Append(kSdk, "call", "Load" + Title(format), std::move(args));
        RaiseLoadFailed(format, adUnitId, AdError{ad_error::kNotInitialized, "SDK not initialised"});
        return;
    }
    // An ignored load raises no callback of its own, unlike a refused one; the load already under
    // way will answer once for both.
    if (unit.state == UnitState::Loading || unit.state == UnitState::Showing) {
        args["ignored"] = unit.state == UnitState::Loading ? "already loading" : "showing";
        m_Log.Append(kSdk, "call", "Load" + Title(format), std::move(args));
        return;
    }
    m_Log.Append(kSdk, "call", "Load" + Title(format), std::move(args));
    // A Ready unit may be loaded again. It then stops being ready until the answer comes, and a
    // failed answer leaves it Idle.
    unit.state = UnitState::Loading;
    unit.answerAt = m_Now + m_Simulation.loadDelay;
}

bool AdMediationSdk::IsReady(AdFormat format, const std::string& adUnitId) {
    std::lock_guard lock(m_Mutex);
    auto& units = UnitsOf(format);
    // Uses find rather than the subscript so that asking about an unknown id does not create a
    // unit.
    auto it = units.find(adUnitId);
    bool ready = it != units.end() && it->second.state == UnitState::Ready;
    Json args = UnitArgs(adUnitId);
    args["ready"] = ready;
    m_Log.Append(kSdk, "call", "Is" + Title(format) + "Ready", std::move(args));
    return ready;
}

// Decides everything under the lock, then calls the presenter outside it. A failed show raises
// DisplayFailed and never reaches the presenter.
void AdMediationSdk::Show(AdFormat format, const std::string& adUnitId) {
    std::shared_ptr<AdPresenter> presenter;
    std::shared_ptr<ShownAd> shown;
    {
        std::lock_guard lock(m_Mutex);
        m_Log.Append(kSdk, "call", "Show" + Title(format), UnitArgs(adUnitId));
        FullScreenUnit& unit = UnitsOf(format)[adUnitId];
        std::optional<AdError> error;
        // m_Shown covers both formats, so a rewarded ad also blocks an interstitial. The blocked
        // unit keeps its state and, if Ready, can be shown later without a new load.
        if (m_Shown) {
            error = AdError{ad_error::kAlreadyShowing, "Another ad is showing"};
        } else if (unit.state != UnitState::Ready) {
            error = AdError{ad_error::kNotReady, "Ad not ready"};
        } else if (m_Simulation.displayFailures > 0) {
            // Reached only by a unit that could have been shown, so shows refused for other
            // reasons do not use up a scripted failure.
            --m_Simulation.displayFailures;
            unit.state = UnitState::Idle;  // the failed ad is used up
            error = AdError{ad_error::kScriptedDisplayFailure, "Scripted display failure"};
        }
        AdInfo info = InfoFor(adUnitId, format);
        auto& events = EventsOf(format);
        if (error) {
            Raise(Title(format) + "DisplayFailed", ErrorArgs(adUnitId, *error),
                  [&events, adUnitId, error = *error, info] { events.displayFailed.Invoke(adUnitId, error, info); });
            return;
        }
        unit.state = UnitState::Showing;
        double countdown =
            format == AdFormat::Rewarded ? m_Simulation.rewardedCountdown : m_Simulation.interstitialCountdown;
        m_Shown = std::make_shared<ShownAd>(format, adUnitId, countdown);
        // Cleared for each display, since TickShownAd uses the flag to grant at most one reward
        // per shown ad.
        m_RewardSent = false;
        Raise(Title(format) + "Displayed", InfoArgs(info),
              [&events, adUnitId, info] { events.displayed.Invoke(adUnitId, info); });
        // Raised after Displayed, so the two are logged and posted in that order.
        RaiseRevenue(format, adUnitId);
        presenter = m_Presenter;
        shown = m_Shown;
    }
    // Called without the lock so that the presenter may call back into the SDK. The local shared
    // pointers keep both objects alive even if another thread replaces the presenter meanwhile.
    if (presenter) presenter->Present(shown);
}

std::shared_ptr<ShownAd> AdMediationSdk::CurrentAd() const {
    std::lock_guard lock(m_Mutex);
    return m_Shown;
}

// --- banners ----------------------------------------------------------------------------------

AdMediationSdk::BannerUnit* AdMediationSdk::FindBanner(const std::string& adUnitId, std::string_view call) {
    auto it = m_Banners.find(adUnitId);
    if (it != m_Banners.end()) return &it->second;
    Json args = UnitArgs(adUnitId);
    args["refused"] = "no such banner";
    m_Log.Append(kSdk, "call", call, std::move(args));
    log::Warning("ads: {} for {}, which was never created", call, adUnitId);
    return nullptr;
}

void AdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    std::lock_guard lock(m_Mutex);
    Json args = UnitArgs(adUnitId);
    args["position"] = position == BannerPosition::TopCenter ? "top_center" : "bottom_center";
    m_Log.Append(kSdk, "call", "CreateBanner", std::move(args));
    BannerUnit& banner = m_Banners[adUnitId];
    // Creating an existing id again starts it afresh: a pending load, the extras, visibility and
    // auto-refresh are all dropped.
    banner = BannerUnit{};
    banner.view.position = position;
}

void AdMediationSdk::SetBannerExtraParameter(const std::string& adUnitId, std::string_view key,
                                             std::string_view value) {
    std::lock_guard lock(m_Mutex);
    BannerUnit* banner = FindBanner(adUnitId, "SetBannerExtraParameter");
    if (!banner) return;
    Json args = UnitArgs(adUnitId);
    args["key"] = key;
    args["value"] = value;
    m_Log.Append(kSdk, "call", "SetBannerExtraParameter", std::move(args));
    banner->extras[std::string(key)] = value;
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
    std::lock_guard lock(m_Mutex);
    BannerUnit* banner = FindBanner(adUnitId, "SetBannerBackgroundColor");
    if (!banner) return;
    Json args = UnitArgs(adUnitId);
    args["color"] = Json::array({color.r, color.g, color.b, color.a});
    m_Log.Append(kSdk, "call", "SetBannerBackgroundColor", std::move(args));
    banner->view.background = color;
}

// Shared by LoadBanner and the automatic refresh. It writes no log line, so a refresh appears in
// the log only through its result.
void AdMediationSdk::StartBannerLoad(BannerUnit& banner) {
    banner.loading = true;
    banner.answerAt = m_Now + m_Simulation.loadDelay;
}

void AdMediationSdk::LoadBanner(const std::string& adUnitId) {
    std::lock_guard lock(m_Mutex);
    BannerUnit* banner = FindBanner(adUnitId, "LoadBanner");
    if (!banner) return;
    Json args = UnitArgs(adUnitId);
    if (!m_Initialized) {
        args["refused"] = "not initialised";
        m_Log.Append(kSdk, "call", "LoadBanner", std::move(args));
        RaiseLoadFailed(AdFormat::Banner, adUnitId, AdError{ad_error::kNotInitialized, "SDK not initialised"});
        return;
    }
    if (banner->loading) args["ignored"] = "already loading";
    m_Log.Append(kSdk, "call", "LoadBanner", std::move(args));
    if (!banner->loading) StartBannerLoad(*banner);
}

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
    std::lock_guard lock(m_Mutex);
    BannerUnit* banner = FindBanner(adUnitId, "ShowBanner");
    if (!banner) return;
    m_Log.Append(kSdk, "call", "ShowBanner", UnitArgs(adUnitId));
    // Must be worked out before visible is set. Showing a loaded, hidden banner pays, and does so
    // again after each hide; showing a visible one pays nothing. If no ad is loaded yet,
    // TickBanners pays when one arrives.
    bool impression = !banner->view.visible && banner->view.loaded;
    banner->view.visible = true;
    if (impression) RaiseRevenue(AdFormat::Banner, adUnitId);
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
    std::lock_guard lock(m_Mutex);
    BannerUnit* banner = FindBanner(adUnitId, "HideBanner");
    if (!banner) return;
    m_Log.Append(kSdk, "call", "HideBanner", UnitArgs(adUnitId));
    // A hidden banner starts no refresh but keeps its due time, so if that passes meanwhile, the
    // first Tick after it is shown again starts the load.
    banner->view.visible = false;
}

void AdMediationSdk::StartBannerAutoRefresh(const std::string& adUnitId) {
    std::lock_guard lock(m_Mutex);
    BannerUnit* banner = FindBanner(adUnitId, "StartBannerAutoRefresh");
    if (!banner) return;
    m_Log.Append(kSdk, "call", "StartBannerAutoRefresh", UnitArgs(adUnitId));
    // Sets the due time only when refresh was off, so repeated calls do not postpone it. With an
    // interval of 30, a start at 10 is due at 40, and a second call at 20 leaves it there.
    if (!banner->view.autoRefresh) banner->refreshAt = m_Now + m_Simulation.bannerRefresh;
    banner->view.autoRefresh = true;
}

void AdMediationSdk::StopBannerAutoRefresh(const std::string& adUnitId) {
    std::lock_guard lock(m_Mutex);
    BannerUnit* banner = FindBanner(adUnitId, "StopBannerAutoRefresh");
    if (!banner) return;
    m_Log.Append(kSdk, "call", "StopBannerAutoRefresh", UnitArgs(adUnitId));
    // Stops new refreshes only; a load already under way is still answered.
    banner->view.autoRefresh = false;
}

std::optional<BannerState> AdMediationSdk::Banner(const std::string& adUnitId) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Banners.find(adUnitId);
    if (it == m_Banners.end()) return std::nullopt;
    return it->second.view;
}

// --- time -------------------------------------------------------------------------------------

void AdMediationSdk::Tick(double dt) {
    std::shared_ptr<AdPresenter> presenter;
    std::shared_ptr<ShownAd> ended;
    {
        std::lock_guard lock(m_Mutex);
        // A zero or negative dt leaves the clock where it is, so it never runs backwards, but work
        // already due is still handled below.
        if (dt > 0.0) m_Now += dt;
        if (m_Initializing && m_Now >= m_InitializedAt) {
            m_Initializing = false;
            m_Initialized = true;
            SdkConfiguration configuration{true};
            Raise("Initialized", Json{{"success", true}},
                  [this, configuration] { m_InitializedEvent.Invoke(configuration); });
        }
        TickLoads();
        TickBanners();
        ended = TickShownAd(dt);
        presenter = m_Presenter;
    }
    // Called after the lock is released, for the same reason as Present in Show. The ad has
    // already left m_Shown by then.
    if (ended && presenter) presenter->Dismiss(*ended);
}

void AdMediationSdk::TickLoads() {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        // Units are answered in a fixed order, interstitials before rewarded and each by id, so
        // the same seed and the same calls and ticks give the same outcomes. Raising only posts,
        // so no listener can add to the map during the loop.
        for (auto& [adUnitId, unit] : UnitsOf(format)) {
            // A load asked for at 5.0 with a delay of 1.0 and ticks of 0.4 is answered at 6.2, the
            // first tick at or past 6.0.
            if (unit.state != UnitState::Loading || m_Now < unit.answerAt) continue;
            if (std::optional<AdError> error = DrawLoadOutcome()) {
                unit.state = UnitState::Idle;
                RaiseLoadFailed(format, adUnitId, *error);
            } else {
                unit.state = UnitState::Ready;
                RaiseLoaded(format, adUnitId);
            }
        }
    }
}

void AdMediationSdk::TickBanners() {
    for (auto& [adUnitId, banner] : m_Banners) {
        // The refresh check comes before the answer check, so with a loadDelay of 0 a refresh
        // starts and is answered in the same Tick.
        if (!banner.loading && banner.view.autoRefresh && banner.view.visible && m_Now >= banner.refreshAt) {
            StartBannerLoad(banner);
        }
        if (!banner.loading || m_Now < banner.answerAt) continue;
        banner.loading = false;
        // Set before the outcome is known, so a failed load also waits a full interval before the
        // next automatic try. The wait counts from the answer, not from the request.
        banner.refreshAt = m_Now + m_Simulation.bannerRefresh;
        if (std::optional<AdError> error = DrawLoadOutcome()) {
            // A failure leaves view.loaded alone, so a banner that already had an ad still counts
            // as loaded.
            RaiseLoadFailed(AdFormat::Banner, adUnitId, *error);
            continue;
        }
        banner.view.loaded = true;
        RaiseLoaded(AdFormat::Banner, adUnitId);
        // A new ad in a visible banner is an impression.
        if (banner.view.visible) RaiseRevenue(AdFormat::Banner, adUnitId);
    }
}

std::shared_ptr<ShownAd> AdMediationSdk::TickShownAd(double dt) {
    if (!m_Shown) return nullptr;
    const AdFormat format = m_Shown->Format();
    // Copied because the id is still needed after m_Shown is emptied at the end.
    const std::string adUnitId = m_Shown->AdUnitId();
    m_Shown->Tick(dt);
    // Checked before the close below, so an ad that earns its reward and closes within one Tick
    // raises the reward first and Hidden second.
    if (m_Shown->RewardEarned() && !m_RewardSent) {
        m_RewardSent = true;
        AdReward reward{m_Simulation.rewardLabel, m_Simulation.rewardAmount};
        AdInfo info = InfoFor(adUnitId, format);
        Raise("RewardedReceivedReward", Json{{"adUnitId", adUnitId}, {"label", reward.label}, {"amount", reward.amount}},
              [this, adUnitId, reward, info] { m_RewardedEvents.receivedReward.Invoke(adUnitId, reward, info); });
    }
    // With no presenter there is nobody to close the ad, and an open one would block every later
    // Show.
    if (!m_Presenter && m_Shown->CountdownFinished()) m_Shown->Close();
    if (!m_Shown->Closed()) return nullptr;

    // The shown ad is used up, so the unit needs a new load before it can be shown again.
    UnitsOf(format)[adUnitId].state = UnitState::Idle;
    AdInfo info = InfoFor(adUnitId, format);
    auto& events = EventsOf(format);
    Raise(Title(format) + "Hidden", InfoArgs(info), [&events, adUnitId, info] { events.hidden.Invoke(adUnitId, info); });
    // Empties m_Shown, which lets the next Show through, and hands the ad to Tick for dismissal.
    return std::exchange(m_Shown, nullptr);
}

}  // namespace engine::vendor
