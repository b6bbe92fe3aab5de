#pragma once

#include <memory>

namespace engine {

class AdProvider;

/// A provider that uses no network. Its advertisements are the templates "Advertising/Banner" and
/// "Advertising/Interstitial", of which the second needs a button. It refuses an empty key or unit identifier.
std::unique_ptr<AdProvider> MakeOfflineAdProvider();

}  // namespace engine
