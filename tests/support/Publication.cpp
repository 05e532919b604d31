/*
 * Packs a file list into a zip by way of a temporary folder and scripts it as a publication.
 */
#include "support/Publication.h"

#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Zip.h"
#include "native/headless/ScriptedHttpService.h"
#include "support/TempDir.h"

namespace ostrel::test {

std::string ZippedList(const std::string& list_text) {
  const TempDir folder;
  const std::string path = folder.path() + "list.zip";
  WriteZipText(path, "list.txt", list_text);
  // A failed read throws from value() instead of giving an empty archive.
  return ReadFile(path).value();
}

void ScriptPublication(ScriptedHttpService& http, int version, const std::string& list_text) {
  const std::string archive = ZippedList(list_text);
  // Hash and size are taken from the very bytes served below, so the version file matches its
  // archive.
  const Json list = Json::Object({{"path", "list.zip"}, {"md5", Md5Hex(archive)}, {"size", archive.size()}});
  http.Reply("/version.txt", Json::Object({{"version", version}, {"file_list", list}}).Dump());
  http.Reply("/list.zip", archive);
}

}  // namespace ostrel::test
