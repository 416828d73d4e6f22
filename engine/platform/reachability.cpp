/*
 * Keeps the answer in one process-wide atomic, so a value set on one thread can be read on another
 * without a lock.
 */
#include "engine/platform/reachability.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<NetworkReachability> g_Reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability InternetReachability() { return g_Reachability.load(); }
void SetInternetReachability(NetworkReachability reachability) { g_Reachability.store(reachability); }
void ResetInternetReachability() { g_Reachability.store(NetworkReachability::ReachableViaLocalAreaNetwork); }

}  // namespace engine
