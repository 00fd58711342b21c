// ShopComponents: registers the component types of src/shop/ with the data loader, under the names the scene
// and template files use: the skin shop and its slots. The executable calls it with the other folders'
// (app/GameRegistry).
#pragma once

namespace tr {

class ComponentRegistry;

void RegisterShopComponents(ComponentRegistry& registry);

}  // namespace tr
