#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/settings.h"

namespace engine {

class ComponentType;

/// Content that belongs to no scene: a picture, a clip, a data asset. Resources loads or creates it and owns it.
class Asset : public Object {
 public:
  /// The file's name without folder and extension, or the name of a sub-asset.
  const std::string& name() const final { return name_; }
  /// What Resources::Load finds it by; empty for an asset made at run time.
  const std::string& path() const { return path_; }

  /// For assets made at run time, which otherwise last as long as the world.
  void Destroy();

 private:
  friend class ResourceStore;

  std::string name_;
  std::string path_;
};

/// Each type of component is also an asset of that name, so that a setting can name a type to be added.
class ComponentTypeAsset final : public Asset {
 public:
  explicit ComponentTypeAsset(const ComponentType& type) : type_(&type) {}
  const ComponentType& type() const { return *type_; }

 private:
  const ComponentType* type_;
};

}  // namespace engine
