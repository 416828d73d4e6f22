#pragma once
// The advertising enumerations. Configuration texts, logs and analytics parameters use the member
// names.

#include "framework/util/enum_table.h"

namespace sdk {

#define SDK_AD_PLATFORMS(X) X(Admob, 0) X(TradPlus, 1) X(Max, 2)
enum class AdPlatform : int { SDK_AD_PLATFORMS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(AdPlatform, SDK_AD_PLATFORMS, Plain)

#define SDK_AD_TYPES(X) X(Banner, 0) X(Interstitial, 1) X(Reward, 2)
enum class AdType : int { SDK_AD_TYPES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(AdType, SDK_AD_TYPES, Plain)

#define SDK_AD_SHOW_STRATEGIES(X) X(Priority, 0) X(PlatformRate, 1)
enum class AdShowStrategy : int { SDK_AD_SHOW_STRATEGIES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(AdShowStrategy, SDK_AD_SHOW_STRATEGIES, Plain)

}  // namespace sdk
