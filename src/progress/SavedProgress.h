// SavedProgress: every key the game keeps in the preference store, and the store of a world.
// Each reader passes its own default (the two readers' defaults of "playerLevel" differ on purpose).
#pragma once

#include <string>
#include <string_view>

namespace tr {

class PrefsStore;
class World;

namespace keys {
inline constexpr std::string_view kCoins = "coins";                      // int: coin balance
inline constexpr std::string_view kPlayerLevel = "playerLevel";          // int: 1, 2, 3, ...
inline constexpr std::string_view kLevelsCompleted = "levelsCompleted";  // int: races won since the last level-up
inline constexpr std::string_view kLastBonusLevel = "lastBonusLevel";    // int: level at the last bonus scene
inline constexpr std::string_view kRaceHintShown = "raceHintShown";      // int: 1 once a race showed how to play
inline constexpr std::string_view kNoAds = "noAds";                      // int: non-zero hides match-end ads
inline constexpr std::string_view kPlayerName = "playerName";            // text: the name the player typed
inline constexpr std::string_view kSelectedSkin = "selectedSkin";        // int: catalogue index
inline constexpr std::string_view kSkinSelected = "Skin Selected";       // text: asset name (written only)
inline constexpr std::string_view kSkinStateSuffix = "State";            // skin asset name + this: 1 once bought
inline constexpr std::string_view kAdmobIsEnable = "AdmobIsEnable";      // text "true"/"false"
inline constexpr std::string_view kPlacementAdsIsEnable = "PlacementAdsIsEnable";
inline constexpr std::string_view kFacebookIsEnable = "FacebookIsEnable";
inline constexpr std::string_view kIapIsEnable = "IapIsEnable";
inline constexpr std::string_view kDefaultPlayerName = "New Player";
}  // namespace keys

// The store the game reads and writes; every world of the game has one (tests give an in-memory one).
PrefsStore& Prefs(World& world);

inline std::string SkinStateKey(std::string_view skinName) {
  return std::string(skinName) + std::string(keys::kSkinStateSuffix);
}

}  // namespace tr
