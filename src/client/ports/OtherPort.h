#pragma once

#include <string>

#include "client/ports/Port.h"
#include "engine/base/Log.h"
#include "protocolcommon/Identity.h"

namespace ostrel {

class Alert;

// What shared code needs of the server's orders and counters that belong to no single feature: the server's
// calendar, the renaming and the dialog that asks whether to switch an equipment's washed attributes.
class OtherPort : public Port<OtherPort> {
 public:
  // The pages of the rename window.
  static constexpr int ROLE_RENAME_TYPE = 1;
  static constexpr int GUILD_RENAME_TYPE = 2;

  // The days since the server opened, as the server counts them: 0 until it has told them.
  virtual int GetOpenServerDays() const { return 0; }

  // The dialog that asks whether to switch an equipment's washed attributes; null when there is none.
  virtual Alert* GetSwithAlert() const { return nullptr; }

  // Renames the role with the rename card of that series. Unserved, the request is logged as an error.
  virtual void SendRenameReq(Identity /*item_series*/, std::string rename_name) {
    ErrorLog("[OtherPort] no renaming sends the name:", rename_name);
  }
};

}  // namespace ostrel
