#include "engine/assets/gltf/document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/files.h"

namespace engine::gltf {
namespace {

constexpr std::string_view kBinaryMagic = "glTF";
constexpr std::size_t kFileHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
// Far above the data of any model; what the parser may read or copy for its buffers and images.
constexpr std::uintmax_t kMostBytesRead = std::uintmax_t{512} * 1024 * 1024;

std::size_t ReadLength(std::string_view bytes, std::size_t offset) {
  std::uint32_t length = 0;
  std::memcpy(&length, bytes.data() + offset, sizeof length);
  return length;
}

/// Keeps a picture as it is stored. One inside a buffer is read later, once its range has been checked.
bool KeepImageBytes(tinygltf::Image* image, int /*index*/, std::string* /*error*/, std::string* /*warning*/,
                    int /*width*/, int /*height*/, const unsigned char* bytes, int size, void* /*user*/) {
  if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
  return true;
}

/// Lets a model refer only to files in and below its own folder.
tinygltf::FsCallbacks FilesBelow(std::string& folder) {
  const auto exists = [](const std::string& path, void* user) {
    const std::string& folder = *static_cast<std::string*>(user);
    return path.starts_with(folder) && path.find("../", folder.size()) == std::string::npos && FileExists(path);
  };
  const auto expand = [](const std::string& path, void* /*user*/) { return path; };
  return {exists, expand, tinygltf::ReadWholeFile, nullptr, &folder};
}

/// A file's name as the parser reads it: "%xx" is the byte of those two hex digits and '+' a space.
std::string Unescaped(const std::string& uri) {
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  std::string name;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '+') {
      name += ' ';
    } else if (uri[i] == '%' && i + 2 < uri.size()) {
      name += static_cast<char>(digit(uri[i + 1]) << 4 | digit(uri[i + 2]));
      i += 2;
    } else {
      name += uri[i];
    }
  }
  return name;
}

/// The bytes that the parser reads for the buffers and images. It reads a file whole for each entry that names it,
/// and copies a binary file's own data for each buffer that names none, so a small model with many such entries could
/// fill memory. Data written out in an entry takes no more than the entry itself, and names no file that exists.
std::uintmax_t BytesRead(const Json& model, const std::string& folder, bool binary, std::size_t fileSize) {
  std::uintmax_t bytes = 0;
  for (const char* list : {"buffers", "images"}) {
    const Json* entries = model.Find(list);
    if (entries == nullptr) continue;
    for (const Json& entry : entries->elements()) {
      const Json* uri = entry.Find("uri");
      if (uri == nullptr || uri->kind() != Json::Kind::Text || uri->text().empty()) {
        const Json* length = entry.Find("byteLength");
        if (binary && list == std::string_view("buffers") && length != nullptr &&
            length->kind() == Json::Kind::Number && length->number() > 0) {
          bytes += std::min(static_cast<std::uintmax_t>(std::min(length->number(), 1e18)), std::uintmax_t{fileSize});
        }
        continue;
      }
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(folder + Unescaped(uri->text()), error);
      if (!error) bytes += size;
    }
  }
  return bytes;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

/// An object that gives a member's name twice: its place, such as "nodes[2].extras", and the name.
struct RepeatedName {
  std::string place;
  std::string name;
};

/// The first such object, depth first. Our parser keeps both members and finds the first, the other parser keeps the
/// last, so extras read from ours by index would be given to the other's entries. The parser bounds the depth.
std::optional<RepeatedName> FindRepeatedName(const Json& value) {
  std::vector<std::string_view> names;
  for (const Json::Member& member : value.members()) names.push_back(member.name);
  std::sort(names.begin(), names.end());
  if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end()) {
    return RepeatedName{{}, std::string(*twice)};
  }

  const auto below = [](RepeatedName repeat, std::string step) {
    if (!repeat.place.empty() && !repeat.place.starts_with('[')) step += '.';
    repeat.place.insert(0, step);
    return repeat;
  };
  for (const Json::Member& member : value.members()) {
    if (auto repeat = FindRepeatedName(member.value)) return below(std::move(*repeat), member.name);
  }
  for (std::size_t index = 0; index < value.elements().size(); ++index) {
    if (auto repeat = FindRepeatedName(value.elements()[index])) {
      return below(std::move(*repeat), fmt::format("[{}]", index));
    }
  }
  return std::nullopt;
}

}  // namespace

Document::Document(AssetFile& file) : file_(file), source_{file.file()} {
  const std::string bytes = file.ReadBytes();
  Require(bytes.size() <= std::numeric_limits<int>::max(), "the file is too large");
  const bool binary = bytes.starts_with(kBinaryMagic);
  // Our own parser goes first: it refuses nesting that would overflow the other's stack.
  json_ = Json::Parse(binary ? JsonChunkOf(bytes) : bytes, file.file());
  if (const auto repeat = FindRepeatedName(json_)) {
    DataNode(json_, source_, repeat->place).Fail(fmt::format("\"{}\" is given twice", repeat->name));
  }
  Require(BytesRead(json_, Folder(), binary, bytes.size()) <= kMostBytesRead,
          "its buffers and images would read more than {} bytes", kMostBytesRead);
  Parse(bytes, binary);

  Require(model_.asset.version.starts_with("2."), "glTF version {} is not supported", model_.asset.version);
  for (const std::string& extension : model_.extensionsRequired) {
    Require(extension == "KHR_materials_unlit", "the extension {} is not supported", extension);
  }
}

std::string_view Document::JsonChunkOf(std::string_view bytes) const {
  constexpr std::size_t kJsonStart = kFileHeaderSize + kChunkHeaderSize;
  Require(bytes.size() >= kJsonStart && ReadLength(bytes, kFileHeaderSize - 4) <= bytes.size(),
          "the file is truncated");
  for (std::size_t chunk = kFileHeaderSize; chunk < bytes.size();
       chunk += kChunkHeaderSize + ReadLength(bytes, chunk)) {
    const std::size_t left = bytes.size() - chunk;
    Require(left >= kChunkHeaderSize && ReadLength(bytes, chunk) <= left - kChunkHeaderSize, "a chunk is truncated");
  }
  return bytes.substr(kJsonStart, ReadLength(bytes, kFileHeaderSize));
}

std::string Document::Folder() const { return file_.file().substr(0, file_.file().rfind('/') + 1); }

void Document::Parse(const std::string& bytes, bool binary) {
  std::string folder = Folder();
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(KeepImageBytes, nullptr);
  parser.SetFsCallbacks(FilesBelow(folder));

  const auto size = static_cast<unsigned>(bytes.size());
  std::string error;
  std::string warning;
  bool parsed = false;
  try {
    parsed = binary ? parser.LoadBinaryFromMemory(&model_, &error, &warning,
                                                  reinterpret_cast<const unsigned char*>(bytes.data()), size, folder)
                    : parser.LoadASCIIFromString(&model_, &error, &warning, bytes.data(), size, folder);
  } catch (const std::out_of_range&) {
    // The parser's own bounds check, whose words name its containers rather than the file.
    error = "it points past the end of its own data";
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  Require(parsed, "not a sound glTF file: {}", FirstLine(error));
}

std::optional<DataNode> Document::Extra(std::string_view list, std::size_t index, std::string_view name) const {
  const std::optional<DataNode> extras = DataNode(json_, source_).Require(list)[index].Find("extras");
  return extras && extras->Is(Json::Kind::Object) ? extras->Find(name) : std::nullopt;
}

std::string_view Document::BytesOfView(int view) const {
  const tinygltf::BufferView& range = At(model_.bufferViews, view, "buffer view");
  const std::vector<unsigned char>& data = At(model_.buffers, range.buffer, "buffer").data;
  Require(range.byteOffset <= data.size() && range.byteLength <= data.size() - range.byteOffset,
          "buffer view {} reaches beyond its buffer", view);
  return {reinterpret_cast<const char*>(data.data()) + range.byteOffset, range.byteLength};
}

std::string PartNames::Claim(const std::string& wanted) {
  const std::string& stem = wanted.empty() ? fallback_ : wanted;
  std::string name = stem;
  for (int number = 2; !taken_.insert(name).second; ++number) name = stem + std::to_string(number);
  return name;
}

}  // namespace engine::gltf
