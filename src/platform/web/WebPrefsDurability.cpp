/*
 * Each durable preference write requests a browser storage sync, whatever its path.
 */
#include "platform/prefs/PrefsDurability.h"
#include "platform/web/WebPage.h"

namespace tr {

void AfterDurableWrite(const std::filesystem::path&) { web::WebPage::Get().RequestStorageSync(); }

}  // namespace tr
