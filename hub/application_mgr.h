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
    // Cipher settings (before any stored value is read), target frame rate (the saved maximum
    // when stored, else the display's rate), no screen sleep, multi-touch; ends at the next
    // resumption.
    engine::Routine InitAppEnvironment() override;
    // Analytics, event reporting (waited for), advertising; a frame later the play-time counter
    // starts from 0; one more frame.
    engine::Routine InitThirdSDK() override;
    // Three steps on successive frames: configuration, version code, thread manager, version
    // bookkeeping, resources, localisation and the logo panel; then the game list; then the
    // effect panel.
    engine::Routine InitFramework() override;
    // Waits one frame.
    engine::Routine StartGame() override;
};

}  // namespace hub
