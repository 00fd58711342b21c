// The kinds of ad the game uses, and how log lines name them.
#pragma once

#include <string_view>

namespace tr {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// "banner", "interstitial" or "rewarded video".
std::string_view AdFormatName(AdFormat format);

}  // namespace tr
