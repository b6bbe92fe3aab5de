/*
 * Runs the type-erased operations on one class's settings: each loops over entries, finds the
 * member's address with `locate` and hands it to the functions in `value`. Write and Read go
 * between an owner and JSON, while Copy and Relink work on owners directly. The owner is an
 * untyped pointer throughout, so it must point to the very class that the table was built for.
 */
#include "engine/core/settings.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/data_node.h"

namespace engine {
namespace {

/// `locate` only computes an address, so it serves for reading too.
const void* Locate(const Setting& setting, const void* owner) { return setting.locate(const_cast<void*>(owner)); }

}  // namespace

SettingsTable::SettingsTable(std::string_view className, std::vector<Setting> settings, Check check)
    : className_(className), settings_(std::move(settings)), check_(check) {
  // byName_ points into settings_, so settings_ must not grow or be reordered after this.
  for (const Setting& setting : settings_) byName_.push_back(&setting);
  std::sort(byName_.begin(), byName_.end(), [](const Setting* a, const Setting* b) { return a->name < b->name; });
}

const Setting* SettingsTable::Find(std::string_view name) const {
  const auto isBefore = [](const Setting* setting, std::string_view wanted) { return setting->name < wanted; };
  const auto found = std::lower_bound(byName_.begin(), byName_.end(), name, isBefore);
  // lower_bound gives the first name not less than the wanted one, which may be a different name
  // or the end.
  return found != byName_.end() && (*found)->name == name ? *found : nullptr;
}

Json SettingsTable::Write(const void* owner) const {
  Json json = Json::Object();
  for (const Setting& setting : settings_)
    json.Add(std::string(setting.name), setting.value->write(Locate(setting, owner)));
  return json;
}

void SettingsTable::Read(void* owner, const DataNode& node, std::span<const std::string_view> others) const {
  // The loop follows the document, not the table, so a setting that the node lacks keeps its
  // value.
  for (const Json::Member& member : node.members()) {
    if (const Setting* setting = Find(member.name)) {
      setting->value->read(setting->locate(owner), node[member]);
    } else if (node.source().handWritten && std::find(others.begin(), others.end(), member.name) == others.end()) {
      node[member].Fail(fmt::format("{} has no setting \"{}\"", className_, member.name));
    }
  }
  // The check comes last, when it can judge the settings against each other.
  check_(owner, node);
}

void SettingsTable::Copy(void* to, const void* from) const {
  for (const Setting& setting : settings_) setting.value->copy(setting.locate(to), Locate(setting, from));
}

void SettingsTable::Relink(void* owner, const LinkMap& links) const {
  for (const Setting& setting : settings_) setting.value->relink(setting.locate(owner), links);
}

std::string SettingsToJsonText(const SettingsTable& table, const void* owner) { return table.Write(owner).Dump(); }

void SettingsFromJsonText(const SettingsTable& table, void* owner, std::string_view text, std::string_view file) {
  const Json document = Json::Parse(text, file);
  // With handWritten false, Read skips unknown members instead of failing on them.
  const DataSource source{.file = std::string(file), .handWritten = false};
  table.Read(owner, DataNode(document, source));
}

}  // namespace engine
