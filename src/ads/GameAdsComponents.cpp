/*
 * Binds each ad component class to a fixed string, so renaming a class must leave that string
 * unchanged.
 */
#include "ads/GameAdsComponents.h"

#include "ads/AdManager.h"
#include "ads/ServicesManager.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

void RegisterGameAdsComponents(ComponentRegistry& registry) {
  registry.Register<ServicesManager>("ServicesManager");
  registry.Register<AdManager>("AdManager");
}

}  // namespace tr
