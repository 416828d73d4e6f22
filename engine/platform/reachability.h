#pragma once
// How the device reaches the internet. A desktop is on a local network (never on carrier data);
// tests set another answer to exercise the mobile-data rules. Safe from any thread.

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

NetworkReachability InternetReachability();
// The answer InternetReachability gives from now on (tests); Reset goes back to the desktop's.
void SetInternetReachability(NetworkReachability reachability);
void ResetInternetReachability();

}  // namespace engine
