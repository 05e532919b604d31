#include "testserver/content/ContentNetwork.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/SafePath.h"
#include "engine/base/Zip.h"

namespace ostrel::testserver {
namespace {

constexpr const char* VERSION_KEY = "version.txt";
constexpr const char* LIST_KEY = "list.zip";
constexpr const char* PACK_LIST_KEY = "data/patchlist.zip";
// The mount point, the agent id, the package version and the platform.
constexpr int SEGMENTS_BEFORE_KEY = 4;

std::string KeyOf(const std::string& path) {
  size_t slash = 0;
  for (int i = 0; i < SEGMENTS_BEFORE_KEY && slash != std::string::npos; ++i)
    slash = path.find('/', slash + 1);
  return slash == std::string::npos ? "" : path.substr(slash + 1);
}

// A file of a list: its key, its digest and its size.
struct ListedFile {
  std::string key;
  std::string md5;
  size_t size = 0;
};

std::string Zipped(const std::string& text) {
  std::string path = std::filesystem::temp_directory_path() / "ostrel-list-XXXXXX";
  close(mkstemp(path.data()));
  WriteZipText(path, "list.txt", text);
  std::string archive = ReadFile(path).value_or("");
  RemovePath(path);
  return archive;
}

// The zipped list of files. A file's version is its digest, so that only what changed is fetched again.
std::string ListArchive(const std::vector<ListedFile>& files) {
  std::string list = "{\n";
  for (const ListedFile& file : files)
    list += fmt::format("[{0}]={{t=1,v=\"{1}\",md5=\"{1}\",s={2}}},\n", Json(file.key).Dump(), file.md5,
                        file.size);
  return Zipped(list + "}\n");
}

// Every regular file below the folder, by its path there, but for the lists published over them; a link, or a
// path that is no safe key, is left out (the latter logged). Each file is read once for its digest and not
// kept.
std::vector<ListedFile> FolderFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<ListedFile> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
    const std::string key = fs::relative(it->path(), folder, error).generic_string();
    if (key == LIST_KEY || key == PACK_LIST_KEY) continue;  // Published here, over the folder's.
    const std::optional<std::string> content =
        IsSafeRelativePath(key) ? ReadFile(it->path().string()) : std::nullopt;
    if (!content) {
      Log("content: left out of the pack:", it->path().string());
      continue;
    }
    files.push_back({.key = key, .md5 = Md5Hex(*content), .size = content->size()});
  }
  if (error) Log("content: the folder cannot be read whole:", folder, error.message());
  std::ranges::sort(files, {}, &ListedFile::key);
  return files;
}

}  // namespace

ContentNetwork::ContentNetwork(ServerContext& context) : folder_(context.options.content_dir) {
  for (const char* mount : {"/cdn/", "/cdn2/"}) {
    context.http.AddOwnLocked(mount, [this](const HttpRequest& request) {
      const std::lock_guard lock(files_mutex_);
      return Serve(request);
    });
  }
  context.control.Add("content_publish", [this](const Json& args) {
    const std::lock_guard lock(files_mutex_);
    Publish(args["version"].AsInt(), args["files"]);
    return Json();
  });
  context.control.Add("pack_publish", [this](const Json& args) {
    const std::lock_guard lock(files_mutex_);
    PublishPack(args["version"].AsInt(), args["files"]);
    return Json();
  });
  context.control.Add("content_put", [this](const Json& args) {
    const auto content =
        args.Has("base64") ? Base64Decode(args["base64"].AsString()) : args["text"].AsString();
    if (!content) throw ControlError("not base64");
    const std::lock_guard lock(files_mutex_);
    Put(args["key"].AsString(), *content);
    return Json();
  });
}

bool ContentNetwork::Start() {
  if (std::error_code error; !folder_.empty() && !std::filesystem::is_directory(folder_, error)) {
    Log("not a folder:", folder_);
    return false;
  }
  const std::lock_guard lock(files_mutex_);
  if (Find(VERSION_KEY)) return true;
  if (folder_.empty()) {
    PublishPack(1, Json::Object({{"data/about.txt", "Published by ostrel-server.\n"}}));
    return true;
  }
  // The folder is the whole resource pack: only its list is held, its files are read as they are asked for.
  const std::vector<ListedFile> files = FolderFiles(folder_);
  Publish(1, Json::Object({{PACK_LIST_KEY, ListArchive(files)}}));
  Log(fmt::format("content: the pack of {} files of {} is published", files.size(), folder_));
  return true;
}

// Keeps the files and answers their zipped list.
std::string ContentNetwork::PutListed(const Json& files) {
  std::vector<ListedFile> listed;
  for (const auto& [key, value] : files.Members()) {
    const std::string& content = files_[key] = value.AsString();
    listed.push_back({.key = key, .md5 = Md5Hex(content), .size = content.size()});
  }
  return ListArchive(listed);
}

void ContentNetwork::Publish(int version, const Json& files) {
  const std::string& archive = files_[LIST_KEY] = PutListed(files);
  const Json file_list =
      Json::Object({{"path", LIST_KEY}, {"md5", Md5Hex(archive)}, {"size", archive.size()}});
  Put(VERSION_KEY, Json::Object({{"version", version}, {"file_list", file_list}}).Dump());
}

void ContentNetwork::PublishPack(int version, const Json& files) {
  Publish(version, Json::Object({{PACK_LIST_KEY, PutListed(files)}}));
}

std::optional<std::string> ContentNetwork::Find(const std::string& key) const {
  if (const auto file = files_.find(key); file != files_.end()) return file->second;
  if (folder_.empty() || !IsSafeRelativePath(key)) return std::nullopt;
  return ReadFile(AsFolder(folder_) + key);
}

HttpResponse ContentNetwork::Serve(const HttpRequest& request) {
  const std::string key = KeyOf(request.path);
  auto content = Find(key);
  if (!content) content = scene_pictures_.Find(key);
  if (!content) return {HTTP_NOT_FOUND, "no such file"};
  return {HTTP_OK, std::move(*content), "application/octet-stream"};
}

}  // namespace ostrel::testserver
