#include "engine/core/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::string& path, int error = errno) {
  throw FileError(fmt::format("{}: cannot be {}: {}", path, action, std::strerror(error)));
}

class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  ~Descriptor() {
    if (isOpen()) close(number_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool isOpen() const { return number_ >= 0; }
  int number() const { return number_; }

 private:
  int number_;
};

bool WriteAndFlush(const Descriptor& file, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(file.number(), content.data(), content.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
  }
  return fsync(file.number()) == 0;
}

/// Makes a rename last. The file is whole either way, so a failure here is not reported.
void FlushFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const Descriptor opened(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.isOpen()) fsync(opened.number());
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

std::string ReadFile(const std::string& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.isOpen()) Fail("read", path);
  std::string content;
  std::array<char, 1 << 16> block{};
  for (;;) {
    const ssize_t count = read(file.number(), block.data(), block.size());
    if (count == 0) return content;
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) content.append(block.data(), static_cast<std::size_t>(count));
  }
}

void WriteFileSafely(const std::string& path, std::string_view content) {
  const std::string beside = fmt::format("{}.{}.new", path, getpid());
  const Descriptor file(open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file.isOpen()) Fail("written", path);
  if (!WriteAndFlush(file, content) || rename(beside.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(beside.c_str());
    Fail("written", path, error);
  }
  FlushFolderOf(path);
}

void RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) != 0) Fail("removed", path);
}

void CreateFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) Fail("created", path, error.value());
}

}  // namespace engine
