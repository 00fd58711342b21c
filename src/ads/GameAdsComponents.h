// GameAdsComponents: registers the component types of src/ads/ with the data loader, under the names the
// scene and template files use: the ad services manager and the banner and interstitial controller. The
// executable calls it with the other folders' (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterGameAdsComponents(ComponentRegistry& registry);

}  // namespace tr
