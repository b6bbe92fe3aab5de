#include "engine/assets/bitmap.h"

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include <cmath>
#include "engine/core/files.h"
#include "engine/core/json.h"

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr int kChannels = 4;

std::uint8_t ToByte(float channel) {
  return channel > 0 ? static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0F) * 255)) : 0;
}

std::uint32_t BigEndianAt(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (const char byte : bytes.substr(offset, 4)) value = value << 8U | static_cast<std::uint8_t>(byte);
  return value;
}

std::uint32_t Checksum(std::string_view bytes) {
  static constexpr auto kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
      table[i] = i;
      for (int bit = 0; bit < 8; ++bit) table[i] = (table[i] >> 1U) ^ ((table[i] & 1U) * 0xEDB88320U);
    }
    return table;
  }();
  std::uint32_t sum = ~0U;
  for (const char byte : bytes) sum = kTable[(sum ^ static_cast<std::uint8_t>(byte)) & 0xFFU] ^ (sum >> 8U);
  return ~sum;
}

/// The decoder ignores checksums, and would turn a damaged file into a garbled picture.
bool ChunksAreSound(std::string_view chunks) {
  constexpr std::size_t kFraming = 12;  // length, type and checksum
  while (chunks.size() >= kFraming) {
    const std::size_t length = BigEndianAt(chunks, 0);
    if (length > chunks.size() - kFraming) return false;
    if (Checksum(chunks.substr(4, length + 4)) != BigEndianAt(chunks, length + 8)) return false;
    if (chunks.substr(4, 4) == "IEND") return true;
    chunks.remove_prefix(length + kFraming);
  }
  return false;
}

/// The bytes that a picture's data must inflate to: a filter byte and the packed pixels of each row, in each of the
/// seven passes of an interlaced one. 0 for a header that the decoder would refuse.
std::size_t InflatedSize(std::string_view header) {
  constexpr std::array<int, 7> kChannelsOfColorType = {1, 0, 3, 1, 2, 0, 4};
  const std::uint32_t width = BigEndianAt(header, 0);
  const std::uint32_t height = BigEndianAt(header, 4);
  const auto depth = static_cast<std::uint8_t>(header[8]);
  const auto colorType = static_cast<std::uint8_t>(header[9]);
  if (colorType >= kChannelsOfColorType.size()) return 0;
  const std::size_t bitsPerPixel = std::size_t{depth} * kChannelsOfColorType[colorType];
  struct Pass {
    std::uint32_t x, y, stepX, stepY;
  };
  constexpr Pass kWhole[] = {{0, 0, 1, 1}};
  constexpr Pass kInterlaced[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const std::span<const Pass> passes = header[12] != 0 ? std::span<const Pass>(kInterlaced) : kWhole;
  std::size_t size = 0;
  for (const Pass& pass : passes) {
    const std::size_t columns = width > pass.x ? (width - pass.x + pass.stepX - 1) / pass.stepX : 0;
    const std::size_t rows = height > pass.y ? (height - pass.y + pass.stepY - 1) / pass.stepY : 0;
    if (columns > 0) size += rows * (1 + (columns * bitsPerPixel + 7) / 8);
  }
  return size;
}

/// The decoder grows its buffer for whatever the data inflates to, so a small file that says it is one pixel could
/// take gigabytes. A little more than the size is let through, as pictures in the wild have a few rows to spare.
bool InflatesToItsSize(std::string_view chunks) {
  constexpr std::size_t kFraming = 12;  // length, type and checksum
  constexpr std::size_t kHeaderLength = 13;
  std::string data;
  std::size_t size = 0;
  bool bare = false;  // of phones' own kind, whose data has no zlib header
  // The chunks up to the end are known to be sound.
  while (chunks.size() >= kFraming && chunks.substr(4, 4) != "IEND") {
    const std::string_view type = chunks.substr(4, 4);
    const std::string_view content = chunks.substr(8, BigEndianAt(chunks, 0));
    if (type == "IHDR" && content.size() == kHeaderLength) size = InflatedSize(content);
    if (type == "IDAT") data.append(content);
    bare |= type == "CgBI";
    chunks.remove_prefix(content.size() + kFraming);
  }
  const std::size_t room = size + size / 4 + 65536;
  if (size == 0 || room > INT_MAX) return true;  // the decoder refuses such a header itself
  // Left unfilled, so that data which inflates to little takes little memory, whatever the size says.
  const auto inflated = std::make_unique_for_overwrite<char[]>(room);
  const auto inflate = bare ? stbi_zlib_decode_noheader_buffer : stbi_zlib_decode_buffer;
  return inflate(inflated.get(), static_cast<int>(room), data.data(), static_cast<int>(data.size())) >= 0;
}

}  // namespace

Pixel Pixel::From(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(IndexOf(0, height_), fill) {}

Bitmap DecodePng(std::string_view bytes, std::string_view file) {
  const auto refusal = [file](std::string_view problem) { return DataError(fmt::format("{}: {}", file, problem)); };
  if (!bytes.starts_with(kPngSignature) || bytes.size() > INT_MAX) throw refusal("not a PNG picture");
  if (!ChunksAreSound(bytes.substr(kPngSignature.size()))) throw refusal("the picture is damaged or cut short");

  if (const auto [width, height] = PngSize(bytes); std::max(width, height) > kLongestPngSide) {
    throw refusal(fmt::format("the picture is larger than {0} by {0} pixels", kLongestPngSide));
  }
  if (!InflatesToItsSize(bytes.substr(kPngSignature.size()))) {
    throw refusal("the picture is damaged: its data does not inflate to its size");
  }

  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(data, size, &width, &height, &channels, kChannels), stbi_image_free);
  if (!decoded) throw refusal("the picture is damaged");

  Bitmap bitmap(width, height);
  std::memcpy(bitmap.pixels().data(), decoded.get(), bitmap.pixels().size_bytes());
  return bitmap;
}

std::pair<int, int> PngSize(std::string_view bytes) {
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!bytes.starts_with(kPngSignature) || bytes.size() > INT_MAX ||
      stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                            &height, &channels) == 0) {
    return {0, 0};
  }
  return {width, height};
}

std::string EncodePng(const Bitmap& bitmap) {
  std::string bytes;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  if (bitmap.pixels().empty() || stbi_write_png_to_func(append, &bytes, bitmap.width(), bitmap.height(), kChannels,
                                                        bitmap.pixels().data(), bitmap.width() * kChannels) == 0) {
    throw std::invalid_argument("the picture cannot be encoded");
  }
  return bytes;
}

void SavePng(const Bitmap& bitmap, const std::string& path) { WriteFileSafely(path, EncodePng(bitmap)); }

}  // namespace engine
