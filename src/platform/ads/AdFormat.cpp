/*
 * Gives each ad kind its log wording, with "ad" for a value outside the enum.
 */
#include "platform/ads/AdFormat.h"

namespace tr {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::RewardedVideo: return "rewarded video";
  }
  return "ad";
}

}  // namespace tr
