#pragma once
// The social adapter: activates the app with the social SDK at start and again on every resume
// of the application, and logs name-only app events; reports with parameters do nothing.

#include "sdk/events/name_only_event_adapter.h"

namespace sdk {

class FacebookEventAdapter : public NameOnlyEventAdapter {
public:
    using NameOnlyEventAdapter::ReportEvent;

    // Main thread (it adds a pause listener to the per-frame hook, kept for the app's life).
    void Init(EventPlatform plat, std::string_view appId) override;
    void ReportEvent(std::string_view eventName) override;

private:
    // Activates at once when the SDK is initialised, else once its initialisation completes.
    static void ActivateApp();
};

}  // namespace sdk
