#include "testserver/game/AvatarPictureStore.h"

#include <SQLiteCpp/Statement.h>

#include "engine/base/Log.h"

namespace ostrel::testserver {

bool AvatarPictureStore::HasBoth(uint32_t role_id) {
  try {
    SQLite::Statement count(
        database_.Sql(),
        "SELECT COUNT(*) FROM avatar_pictures WHERE role_id = ? AND size IN ('big', 'small')");
    count.bind(1, role_id);
    return count.executeStep() && count.getColumn(0).getInt() == 2;
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the avatar pictures", error.what());
    return false;
  }
}

}  // namespace ostrel::testserver
