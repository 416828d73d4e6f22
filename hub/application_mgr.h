#pragma once
// The application manager: fills the four start-up stages with the hub's steps, as a hosted
// singleton without a declared path (its object is "Singleton of ApplicationMgr", kept across
// scenes). Each stage calls the services that exist; later services add their calls in place.

#include "framework/runtime/abstract_application_mgr.h"

namespace hub {

class ApplicationMgr : public fw::AbstractApplicationMgr<ApplicationMgr> {
public:
    // Starts the start-up routine, owned by this manager. Called once, by the loader component.
    void Init();

protected:
    void ShowLogoPanel() override;
    // One step: target frame rate, no screen sleep, multi-touch; ends at the next resumption.
    engine::Routine InitAppEnvironment() override;
    // One step per frame, four frames: analytics, event reporting, advertising, play-time reset.
    engine::Routine InitThirdSDK() override;
    // Three steps on successive frames: configuration and services, then the game list, then the
    // effect panel.
    engine::Routine InitFramework() override;
    // Waits one frame.
    engine::Routine StartGame() override;
};

}  // namespace hub
