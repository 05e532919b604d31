/*
 * Loads the values once, answers reads from memory and writes the whole object out at each Set.
 */
#include "native/KeyValueFile.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace ostrel {

KeyValueFile::KeyValueFile(std::string path) : path_(std::move(path)) {
  const auto text = ReadFile(path_);
  // A missing file is an empty start, not damage.
  if (!text) return;
  values_ = Json::Parse(*text).value_or(Json());
  if (values_.IsObject()) return;
  ErrorLog("damaged key-value file set aside", path_);
  MoveFileAtomic(path_, path_ + ".bad");
}

bool KeyValueFile::Set(std::string_view key, const Json& value) {
  return WriteFileAtomic(path_, values_.Set(key, value).Dump());
}

}  // namespace ostrel
