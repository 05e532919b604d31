/*
 * Wraps file, zip, digest and encoding helpers for the client. Paths to be read pass through
 * Locate, which asks FileUtils for the full path, while writeText and removeFile use their path as
 * it stands.
 */
#include "native/UtilEx.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/base/Zip.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

constexpr size_t FILE_KEY_DIGITS = 7;  // Of the digest; few enough for a signed 32-bit message field.
constexpr int HEXADECIMAL = 16;

std::string Locate(const std::string& path) {
  return FileUtils::Instance->fullPathForFilename(path);
}

// Only `other` is lowercased, so the first argument must be already. Digests of different lengths
// never match.
bool SameDigest(std::string_view lowercase, std::string_view other) {
  return std::ranges::equal(lowercase, other, {}, {},
                            [](unsigned char digit) { return std::tolower(digit); });
}

}  // namespace

// The path is made absolute once, so a later change of the working directory does not move the
// data folder.
UtilEx::UtilEx(const std::string& data_path)
    : Singleton(this, "UtilEx"), data_path_(AsFolder(std::filesystem::absolute(data_path).string())) {}

std::string UtilEx::readText(const std::string& path) const {
  return FileUtils::Instance->getStringFromFile(path);
}

std::string UtilEx::readZipText(const std::string& path) const {
  return ReadZipText(Locate(path)).value_or("");
}

bool UtilEx::writeText(const std::string& path, std::string_view text) const {
  return WriteFileAtomic(path, text);
}

bool UtilEx::copyFile(const std::string& from, const std::string& to) const {
  const std::string source = Locate(from);
  // When the lookup finds nothing, `from` itself is tried as the source.
  return CopyFileAtomic(source.empty() ? from : source, to);
}

bool UtilEx::removeFile(const std::string& path) const {
  return RemovePath(path);
}

bool UtilEx::checkFile(const std::string& path, std::string_view md5, int64_t size) const {
  const std::string full_path = Locate(path);
  // The size is compared first, which spares reading and hashing a file of the wrong length. A
  // size of 0 is still checked; only negative ones are skipped.
  if (full_path.empty() || (size >= 0 && FileSize(full_path) != size)) return false;
  if (md5.empty()) return true;
  const auto content = ReadFile(full_path);
  return content && SameDigest(Md5Hex(*content), md5);
}

int UtilEx::getFileKey(const std::string& path, size_t span) const {
  const auto head = ReadFile(Locate(path), span);
  if (!head) return 0;
  // Adding 1 keeps 0 free for a missing file: a digest starting "000001f" gives 31 + 1 = 32. Seven
  // digits reach at most 268435456, which fits an int.
  return 1 + static_cast<int>(*ParseInteger(Md5Hex(*head).substr(0, FILE_KEY_DIGITS), HEXADECIMAL));
}

std::string UtilEx::md5Data(std::string_view text) {
  return Md5Hex(text);
}

std::string UtilEx::base64Encode(std::string_view text) {
  return Base64Encode(text);
}

}  // namespace ostrel
