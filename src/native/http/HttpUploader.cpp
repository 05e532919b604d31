/*
 * Posts files held in memory and reports how each transfer ended. addRequest reads the file, adds
 * a record to uploads_ and starts a transfer whose on_done leads to Finish. The record owns the
 * transfer's Subscription, so erasing the record is also how cancel ends an upload.
 */
#include "native/http/HttpUploader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

// The whole file, or nothing when it cannot be read or its size is not within (0, MAX_FILE_BYTES].
std::optional<std::string> ReadBounded(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > static_cast<uintmax_t>(HttpUploader::MAX_FILE_BYTES)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string content(static_cast<size_t>(size), '\0');
  // Fails when the file has shrunk since it was measured, so that no short body is sent.
  if (!in.read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return content;
}

}  // namespace

bool HttpUploader::addRequest(const std::string& url, const std::string& path, double timeout) {
  if (IsUploading(url)) {
    ErrorLog("HttpUploader: already sending to", url);
    return false;
  }
  std::optional<std::string> content = ReadBounded(path);
  if (!content) {
    ErrorLog("HttpUploader: no file to send, or one of more than", MAX_FILE_BYTES, "bytes:", path);
    return false;
  }
  // The record goes in before the start because on_done needs its iterator, which a list keeps
  // valid while other records come and go. The size is taken before the content is moved away.
  const auto upload = uploads_.insert(uploads_.end(), {url, path, std::ssize(*content)});
  upload->transfer = HttpService::Instance->Start(
      {.url = url,
       .post_body = std::move(content),
       .timeout = timeout,
       .on_data = [](std::string_view) { return true; },
       .on_done = [this, upload](bool succeeded) { Finish(upload, succeeded); }});
  if (upload->transfer.IsActive()) return true;
  uploads_.erase(upload);
  return false;
}

bool HttpUploader::cancel(const std::string& url) {
  return std::erase_if(uploads_, [&](const Upload& upload) { return upload.url == url; }) > 0;
}

bool HttpUploader::IsUploading(const std::string& url) const {
  return std::ranges::any_of(uploads_, [&](const Upload& upload) { return upload.url == url; });
}

void HttpUploader::Finish(std::list<Upload>::iterator upload, bool succeeded) {
  // With the record out first, the callback may send to the same address again. The callback is
  // copied below because callback_ may be destroyed while it runs.
  Upload done = std::move(*upload);
  uploads_.erase(upload);
  if (const Callback callback = callback_) callback(done.url, done.path, succeeded ? done.size : HTTP_FAILED);
}

}  // namespace ostrel
