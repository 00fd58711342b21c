/*
 * Adds the shop's component classes to the given registry; a new shop component needs a line here
 * too.
 */
#include "shop/ShopComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "shop/PurchaseRefusal.h"
#include "shop/SkinShop.h"

namespace tr {

void RegisterShopComponents(ComponentRegistry& registry) {
  registry.Register<SkinShopManager>("SkinShopManager");
  registry.Register<UISkinHolder>("UISkinHolder");
  registry.Register<PurchaseRefusal>("PurchaseRefusal");
}

}  // namespace tr
