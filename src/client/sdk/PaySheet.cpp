/*
 * Turns a bridge's payment request into a confirmation window and sends the player's choice back
 * under the sheet's id. Ask stores the id and opens the window; its callbacks end in Answer, which
 * clears the id before calling the bridge.
 */
#include "client/sdk/PaySheet.h"

#include <utility>

#include "client/config/Language.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Json.h"
#include "native/LocalChannelBinder.h"
#include "native/PlatformBinder.h"

namespace ostrel {

PaySheet::PaySheet() = default;
PaySheet::~PaySheet() = default;

void PaySheet::Ask(const std::string& param) {
  const Json sheet = Json::Parse(param).value_or(Json{});
  // A sheet still open is refused: the newer payment takes its place.
  if (!sheet_.empty()) Answer(false);
  // The text of a number is never empty, so even id 0 becomes "0" and counts as waiting. It must
  // be set before the next line, because Answer ignores a call while no sheet waits.
  sheet_ = std::to_string(sheet["sheet"].AsInt());
  if (ViewManager::Instance == nullptr) return Answer(false);
  const int64_t amount = sheet["amount"].AsInt64();
  // One window serves every sheet. Its callbacks hold no id and answer for whichever sheet is
  // waiting when they run.
  if (!alert_) {
    alert_ = NewView<Alert>();
    alert_->SetOkFunc([this](bool, const AnyValue&) { Answer(true); });
    alert_->SetCancelFunc([this] { Answer(false); });
    alert_->SetCloseFunc([this] { Answer(false); });
  }
  // The amount counts ingots at 100 to the yuan: 650 shows as 6.5 yuan and 650 ingots. The cast
  // keeps the fraction that integer division would drop.
  alert_->SetLableString(
      Language::Format("Common", "PaySheet", NumberToText(static_cast<double>(amount) / 100), amount));
  alert_->SetOkString(Language::Text("Common", "PaySheetOk"));
  alert_->Open();
}

void PaySheet::Answer(bool pays) {
  if (sheet_.empty()) return;
  // Emptying the id first means that a close callback following OK finds nothing to answer, so a
  // payment is not refused after it was accepted.
  const std::string sheet = std::exchange(sheet_, {});
  if (PlatformBinder::Instance != nullptr)
    PlatformBinder::Instance->JsonCall(LocalChannelBinder::PAY_SHEET_CALL, sheet, pays ? "1" : "0");
}

}  // namespace ostrel
