/*
 * Gathers pieces in a temporary file beside the target, then renames it over the target. Append
 * opens that file when first needed; Commit closes, checks and renames it. Failures pass through
 * Refuse, which only logs: the destructor removes whatever was not committed.
 */
#include "native/http/StagedFile.h"

#include <filesystem>
#include <utility>

#include "engine/base/Log.h"
#include "native/UtilEx.h"

namespace ostrel {

StagedFile::~StagedFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!temporary_path_.empty()) std::remove(temporary_path_.c_str());
}

bool StagedFile::Append(std::string_view piece) {
  size_ += std::ssize(piece);
  if (check_.size >= 0 && size_ > check_.size) return Refuse("larger than expected");
  if (check_.size < 0 && size_ > check_.max_size) return Refuse("larger than any file it could be");
  if (!Open() || std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size())
    return Refuse("cannot write");
  return true;
}

bool StagedFile::Commit() {
  // An expected size of 0 passes with nothing appended; Open below then makes the empty file.
  if (check_.size >= 0 ? size_ != check_.size : size_ == 0) return Refuse("wrong size");
  // Closing writes out what fwrite still buffered, so a full disk may show only here, and the
  // checks below then see the whole file. file_ is nulled first, so the destructor cannot close it
  // twice.
  if (!Open() || std::fclose(std::exchange(file_, nullptr)) != 0) return Refuse("cannot write");
  if (!check_.md5.empty() && !UtilEx::Instance->checkFile(temporary_path_, check_.md5, size_)) {
    return Refuse("wrong MD5");
  }
  if (check_.is_usable != nullptr && !check_.is_usable(temporary_path_)) return Refuse("unusable content");
  if (std::rename(temporary_path_.c_str(), path_.c_str()) != 0) return Refuse("cannot rename");
  temporary_path_.clear();
  return true;
}

// Done at the first piece, so that a long queue of downloads holds no descriptors.
bool StagedFile::Open() {
  if (file_ != nullptr) return true;
  std::error_code ignored;  // Making the file fails next.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  std::string name = path_ + ".part-XXXXXX";
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return false;
  // Noted before fdopen, so that the destructor removes the file even if that fails.
  temporary_path_ = std::move(name);
  file_ = fdopen(descriptor, "wb");
  return file_ != nullptr;
}

bool StagedFile::Refuse(std::string_view reason) const {
  Log("download dropped:", path_, reason);
  return false;
}

}  // namespace ostrel
