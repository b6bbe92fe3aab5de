/*
 * Makes the offline provider only once someone asks and none is installed.
 */
#include "engine/platform/advertising.h"

#include "engine/platform/offline_ads.h"

namespace engine {

AdProvider& Advertising::provider() {
  if (!provider_) provider_ = MakeOfflineAdProvider();
  return *provider_;
}

}  // namespace engine
