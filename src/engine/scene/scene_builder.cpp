/*
 * Builds object trees from JSON documents. Apply is the centre: it lays a template, own values,
 * components, children and overrides onto one object, and runs again for every object or template
 * nested in it. Component settings are only queued in unread_ on the way; ReadAllSettings reads
 * them at the end, when all objects of the build exist. One SceneBuilder serves one build, and its
 * roots, open templates and counters are shared by the whole recursion.
 */
#include "engine/scene/scene_builder.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/assets/resource_store.h"
#include "engine/scene/component_type.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/name_search.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr int kDeepestNesting = 100;
/// A few small templates that each use the next many times would otherwise fill the memory.
constexpr int kMostEntries = 500'000;

int ReadLayer(const DataNode& node) {
  // An unknown name gives an empty optional and a number may be out of range; both end in the same
  // failure. The return relies on Fail not coming back.
  const std::optional<int> layer = node.Is(Json::Kind::Text) ? FindLayer(node.AsText()) : node.AsInt();
  if (!layer || *layer < 0 || *layer >= kLayerCount) node.Fail(fmt::format("there is no layer {}", node.json().Dump()));
  return *layer;
}

// Only keys that are present change the object, so whatever a template has set stays for the keys
// left out.
void ApplyOwnValues(const DataNode& node, SceneObject& object) {
  if (const auto name = node.Find("name")) object.SetName(name->AsText());
  if (const auto tag = node.Find("tag")) object.SetTag(tag->AsText());
  if (const auto layer = node.Find("layer")) object.SetLayer(ReadLayer(*layer));
  if (const auto active = node.Find("active")) object.SetActive(active->AsBool());
  if (const auto position = node.Find("position")) object.SetLocalPosition(ReadValue<Vector3>(*position));
  if (const auto euler = node.Find("rotation"))
    object.SetLocalRotation(Quaternion::FromEuler(ReadValue<Vector3>(*euler)));
  if (const auto scale = node.Find("scale")) object.SetLocalScale(ReadValue<Vector3>(*scale));
}

/// The first entry of a type stands for the first component of that type, the second for the second, and so on.
Component& FindOrAdd(SceneObject& object, const ComponentType& type, const std::vector<Component*>& taken) {
  // `taken` holds the components that earlier entries of the same list have used. If a template
  // brought one component of a type and the list has two entries for it, the first entry changes
  // that one and the second adds another.
  for (const auto& component : object.components()) {
    const bool isTaken = std::find(taken.begin(), taken.end(), component.get()) != taken.end();
    if (component.type == &type && !isTaken) return *component;
  }
  return object.AddComponent(type);
}

}  // namespace

std::vector<SceneObject*> SceneBuilder::BuildScene(const Json& document, const std::string& file) {
  SceneBuilder builder;
  try {
    const DataNode scene = builder.Open(document, file);
    scene.AllowOnly({"objects"});
    const DataNode objects = scene.Require("objects");
    for (std::size_t i = 0; i < objects.size(); ++i) builder.Build(objects[i], nullptr);
    builder.ReadAllSettings();
  } catch (...) {
    // Whatever has been built by then hangs below the roots, so destroying those leaves nothing of
    // a failed scene behind.
    Lifecycle::Destroy(builder.roots_);
    throw;
  }
  return builder.roots_;
}

void SceneBuilder::BuildTemplate(SceneObject& root, const Json& document, const std::string& file) {
  SceneBuilder builder;
  // Kept because a template that the document itself builds on may rename the root. The name is
  // put back unless the document gives one.
  const std::string fileName = root.name();
  builder.roots_.push_back(&root);
  // The document counts as open from the start, so a template that leads back to this file is
  // caught as part of itself.
  builder.openTemplates_.push_back(file);
  builder.Apply(builder.Open(document, file), root);
  if (document.Find("name") == nullptr) root.SetName(fileName);
  builder.ReadAllSettings();
}

DataNode SceneBuilder::Open(const Json& document, const std::string& file) {
  return {document, sources_.emplace_back(DataSource{.file = file, .roots = &roots_})};
}

SceneObject& SceneBuilder::Build(const DataNode& node, SceneObject* parent) {
  SceneObject& object = SceneObject::CreateTemplate("Object");
  if (parent != nullptr) {
    object.SetParent(parent, Keep::LocalTransform);
  } else {
    // Listed before its contents are applied, so that BuildScene can also destroy a root whose own
    // entry fails.
    roots_.push_back(&object);
  }
  Apply(node, object);
  return object;
}

void SceneBuilder::Apply(const DataNode& node, SceneObject& object) {
  node.AllowOnly({"name", "tag", "layer", "active", "position", "rotation", "scale", "template", "components",
                  "children", "overrides"});
  // Objects and templates share the depth: an object that uses a template document takes two
  // levels, its own and the document's. Level 100 is still allowed and 101 fails.
  if (++depth_ > kDeepestNesting)
    node.Fail(fmt::format("objects and templates nest more than {} deep", kDeepestNesting));
  CountEntries(node, 1);

  // The order decides who wins. The template comes first so that the entry's own values replace
  // its values and FindOrAdd meets its components. Overrides come last, because they look for
  // descendants that the template and the children have made.
  if (const auto base = node.Find("template")) ApplyTemplate(*base, object);
  ApplyOwnValues(node, object);
  if (const auto components = node.Find("components")) ApplyComponents(*components, object);
  if (const auto children = node.Find("children")) {
    for (std::size_t i = 0; i < children->size(); ++i) Build((*children)[i], &object);
  }
  if (const auto overrides = node.Find("overrides")) ApplyOverrides(*overrides, object);
  --depth_;
}

void SceneBuilder::ApplyTemplate(const DataNode& node, SceneObject& object) {
  const std::string& path = node.AsText();
  if (const ResourceStore::Document* document = World::Service<ResourceStore>().FindDocument(path)) {
    if (document->json.Find("type") != nullptr) node.Fail(fmt::format("\"{}\" is a data asset, not a template", path));
    // openTemplates_ is the chain of files being applied right now, not of all files used. A
    // template that comes round to itself fails, while two siblings may use the same one, as its
    // file is popped after each use.
    if (std::find(openTemplates_.begin(), openTemplates_.end(), document->file) != openTemplates_.end()) {
      node.Fail(fmt::format("the template \"{}\" is part of itself", path));
    }
    openTemplates_.push_back(document->file);
    Apply(Open(document->json, document->file), object);
    openTemplates_.pop_back();
    // The last part of the path becomes the name: "props/Barrel" gives "Barrel". Without a slash,
    // rfind returns npos, adding 1 wraps round to 0, and the whole path is used. A name in the
    // entry that uses the template still replaces it afterwards.
    if (document->json.Find("name") == nullptr) object.SetName(path.substr(path.rfind('/') + 1));
  } else if (const Handle<SceneObject> model = Resources::Load<SceneObject>(path)) {
    // The copy is made at once, so its descendants count as entries before they are made.
    CountEntries(node, std::ssize(model->SelfAndDescendants(Include::Inactive)) - 1);
    CopyOnto(object, *model);
  } else {
    node.Fail(fmt::format("there is no template \"{}\"", path));
  }
}

// Apply counts 1 for each run. A model adds its size less one, since the object that receives it
// has been counted: a model of 40 objects adds 39.
void SceneBuilder::CountEntries(const DataNode& node, std::ptrdiff_t objects) {
  entriesApplied_ += objects;
  if (entriesApplied_ > kMostEntries) node.Fail(fmt::format("there are more than {} objects", kMostEntries));
}

void SceneBuilder::ApplyComponents(const DataNode& list, SceneObject& object) {
  std::vector<Component*> taken;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DataNode entry = list[i];
    const DataNode typeName = entry.Require("type");
    const ComponentType* type = ComponentType::Find(typeName.AsText());
    if (type == nullptr) typeName.Fail(fmt::format("there is no component \"{}\"", typeName.AsText()));
    Component& component = FindOrAdd(object, *type, taken);
    taken.push_back(&component);
    if (const auto enabled = entry.Find("enabled")) component.SetEnabled(enabled->AsBool());
    // The order of the queue matters: a template's entries come before those of the object that
    // uses it, so for a component that both describe, the object's settings are read second.
    unread_.push_back({&component, entry});
  }
}

void SceneBuilder::ApplyOverrides(const DataNode& overrides, SceneObject& object) {
  // Overrides are applied in turn, so one can reach a descendant that an earlier one has added.
  // Each goes through the full Apply and may itself bring components, children or a template.
  for (const Json::Member& member : overrides.members()) {
    const auto matches = [](const SceneObject& /*candidate*/) { return true; };
    SceneObject* part = FindBelow(object, member.name, matches);
    if (part == nullptr)
      overrides[member].Fail(fmt::format("\"{}\" has no descendant \"{}\"", object.name(), member.name));
    Apply(overrides[member], *part);
  }
}

void SceneBuilder::ReadAllSettings() {
  static constexpr std::string_view kNotSettings[] = {"type", "enabled"};
  for (const auto& [component, node] : unread_) {
    // The source is copied because the holder differs for each component, while entries of one
    // document share its source.
    DataSource source = node.source();
    source.holder = &component->object();
    const ComponentType& type = component->type();
    type.settings().Read(type.SettingsOwner(*component), DataNode(node.json(), source, node.place()), kNotSettings);
  }
}

}  // namespace engine
