/*
 * Maps an ad format to its lower-case name; a value outside the enum reads as "interstitial".
 */
#include "engine/vendor/ad_types.h"

namespace engine::vendor {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "interstitial";
}

}  // namespace engine::vendor
