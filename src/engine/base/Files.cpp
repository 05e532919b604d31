/*
 * Reads, writes, copies, moves and removes whole files, and reports failure through return values.
 * New content goes to a temporary file beside the target, and a rename puts it in place, so a
 * reader finds either the old content or the new. Copying is a read and such a write; moving falls
 * back on a copy and a removal when the rename fails.
 */
#include "engine/base/Files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

void MakeParentFolders(const std::string& path) {
  std::error_code ignored;  // The write that follows fails and says so.
  fs::create_directories(fs::path(path).parent_path(), ignored);
}

// Closes the descriptor whether or not the writing succeeds. write() may take only part of the
// content, so the loop goes on with the rest; an interrupted call is tried again, and content left
// over means failure.
bool WriteAndClose(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    content.remove_prefix(static_cast<size_t>(written));
  }
  return close(descriptor) == 0 && content.empty();
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path, size_t max_bytes) {
  const auto size = FileSize(path);
  if (!size) return std::nullopt;
  const File file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string content(std::min(static_cast<size_t>(*size), max_bytes), '\0');
  // Cuts the text down to what was read, in case the file shrank after its size was taken.
  content.resize(std::fread(content.data(), 1, content.size(), file.get()));
  if (std::ferror(file.get()) != 0) return std::nullopt;
  return content;
}

std::optional<int64_t> FileSize(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return static_cast<int64_t>(size);
}

bool WriteFileAtomic(const std::string& path, std::string_view content) {
  MakeParentFolders(path);
  // The same folder keeps both names on one file system, as rename() needs. mkstemp() replaces the
  // six X's to make a name not yet in use.
  std::string temporary = path + ".XXXXXX";
  if (const int descriptor = mkstemp(temporary.data()); descriptor >= 0) {
    if (WriteAndClose(descriptor, content) && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
  }
  ErrorLog("cannot write file", path);
  return false;
}

bool CopyFileAtomic(const std::string& from, const std::string& to) {
  const auto content = ReadFile(from);
  if (!content) ErrorLog("cannot read file", from);
  return content && WriteFileAtomic(to, *content);
}

bool MoveFileAtomic(const std::string& from, const std::string& to) {
  MakeParentFolders(to);
  // A rename cannot cross file systems.
  return std::rename(from.c_str(), to.c_str()) == 0 || (CopyFileAtomic(from, to) && RemovePath(from));
}

bool RemovePath(const std::string& path) {
  // A path that is already missing sets no error, so it counts as removed.
  std::error_code error;
  if (path.ends_with('/')) {
    fs::remove_all(path, error);
  } else {
    fs::remove(path, error);
  }
  return !error;
}

std::string AsFolder(std::string_view folder) {
  // An empty name becomes "/", the root.
  return std::string(folder) + (folder.ends_with('/') ? "" : "/");
}

}  // namespace ostrel
