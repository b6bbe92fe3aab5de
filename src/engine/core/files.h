#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A file could not be read or written. The message names the file and the reason.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Whether a regular file lies at `path`.
bool FileExists(const std::string& path);
/// The following throw FileError.
std::string ReadFile(const std::string& path);
/// Writes beside the file, flushes and renames, so that a crash leaves the old content or the new, never a mixture.
void WriteFileSafely(const std::string& path, std::string_view content);
void RemoveFile(const std::string& path);
/// Creates the folder and its missing parents.
void CreateFolders(const std::string& path);

}  // namespace engine
