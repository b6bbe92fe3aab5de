#pragma once

#include <fmt/core.h>
#include <tiny_gltf.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/core/data_node.h"

namespace engine::gltf {

/// A parsed .gltf or .glb file. The parser checks few indices and ranges, so all reading goes through here.
/// Whatever is wrong throws DataError with the file's name.
class Document {
 public:
  explicit Document(AssetFile& file);

  AssetFile& file() const { return file_; }
  const tinygltf::Model& model() const { return model_; }

  template <class... Arguments>
  void Require(bool holds, fmt::format_string<const Arguments&...> problem, const Arguments&... arguments) const {
    if (!holds) file_.Fail(fmt::format(problem, arguments...));
  }

  /// `kind` names the list's entries in the message.
  template <class T>
  const T& At(const std::vector<T>& list, int index, std::string_view kind) const {
    Require(index >= 0 && static_cast<std::size_t>(index) < list.size(), "there is no {} {}", kind, index);
    return list[index];
  }

  /// A member of the "extras" of an entry of a top-level list such as "nodes".
  std::optional<DataNode> Extra(std::string_view list, std::size_t index, std::string_view name) const;

  std::string_view BytesOfView(int view) const;

 private:
  /// Where the files that it names lie, ending in '/'.
  std::string Folder() const;
  void Parse(const std::string& bytes, bool binary);
  std::string_view JsonChunkOf(std::string_view bytes) const;

  AssetFile& file_;
  DataSource source_;
  Json json_;
  tinygltf::Model model_;
};

/// Gives the sub-assets of one kind names that differ: "Body", "Body2".
class PartNames {
 public:
  explicit PartNames(std::string fallback) : fallback_(std::move(fallback)) {}
  std::string Claim(const std::string& wanted);

 private:
  std::string fallback_;
  std::set<std::string> taken_;
};

}  // namespace engine::gltf
