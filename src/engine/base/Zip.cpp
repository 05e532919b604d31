/*
 * Reads and writes single-text archives through minizip. Reading unpacks the first entry in chunks
 * and returns it only if it is complete and its checksum holds. Writing builds the archive under a
 * temporary name and moves it into place once it has closed without error.
 */
#include "engine/base/Zip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <memory>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr size_t MAX_TEXT_BYTES = size_t{64} << 20;
constexpr size_t CHUNK_BYTES = size_t{64} << 10;

std::optional<std::string> ReadFirstEntry(unzFile archive) {
  if (unzGoToFirstFile(archive) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) return std::nullopt;
  std::string text;
  std::string chunk(CHUNK_BYTES, '\0');
  int count = 0;
  // The limit is tested before each read. A text that passes it stops the loop with `count` still
  // positive, which the test after closing rejects; one of exactly the limit reads on to 0 and is
  // accepted.
  while (text.size() <= MAX_TEXT_BYTES &&
         (count = unzReadCurrentFile(archive, chunk.data(), CHUNK_BYTES)) > 0) {
    text.append(chunk, 0, static_cast<size_t>(count));
  }
  unz_file_info64 info{};
  unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0);
  // Closing compares the checksum, but only once the entry has been read to its stated end.
  if (unzCloseCurrentFile(archive) != UNZ_OK || count != 0 || text.size() != info.uncompressed_size) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> ReadZipText(const std::string& path) {
  if (!FileSize(path)) return std::nullopt;
  // unique_ptr does not call its deleter on null, so an archive that failed to open needs no
  // special care.
  const std::unique_ptr<void, decltype(&unzClose)> archive(unzOpen64(path.c_str()), &unzClose);
  auto text = archive ? ReadFirstEntry(archive.get()) : std::nullopt;
  if (!text) ErrorLog("damaged zip archive", path);
  return text;
}

bool WriteZipText(const std::string& path, const std::string& entry_name, std::string_view text) {
  const std::string temporary = path + ".part";
  if (!WriteFileAtomic(temporary, "")) return false;
  const zipFile archive = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
  const bool written =
      zipOpenNewFileInZip(archive, entry_name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION) == ZIP_OK &&
      zipWriteInFileInZip(archive, text.data(), static_cast<unsigned>(text.size())) == ZIP_OK;
  // zipClose comes first in the condition so that the handle is released even after a failed
  // write. It also finishes the open entry and writes the directory, so its result counts as much
  // as the writes.
  if (zipClose(archive, nullptr) == ZIP_OK && written) return MoveFileAtomic(temporary, path);
  ErrorLog("cannot write zip archive", path);
  RemovePath(temporary);
  return false;
}

}  // namespace ostrel
