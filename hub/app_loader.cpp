/*
 * Calls the application manager's Init on Awake, if the singleton yields one.
 */
#include "hub/app_loader.h"

#include "hub/application_mgr.h"

namespace hub {

void AppLoader::Awake() {
    if (ApplicationMgr* manager = fw::THostedSingleton<ApplicationMgr>::S()) manager->Init();
}

}  // namespace hub
