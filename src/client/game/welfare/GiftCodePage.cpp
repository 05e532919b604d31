/*
 * Prepares the gift code box and its button, then sends the typed code to the server as a script
 * call inside an NPC talk request. A tap runs OnClickGiftHandler, which reads the box and hands
 * the text to SendCode.
 */
#include "client/game/welfare/GiftCodePage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "engine/base/Log.h"
#include "engine/widgets/EditBox.h"
#include "protocolcommon/protocol/NpcMessages.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_gift";
constexpr std::string_view SCRIPT = "checkNewPlayerNumber";

}  // namespace

void GiftCodePage::Build(WelfareView& view) {
  // Further calls do nothing until Release clears built_.
  if (built_ || !view.ui.Has(PAGE)) return;
  built_ = true;
  view_ = &view;
  view.ui.Edit("edit_gift_code").setPlaceHolder(Language::Text("Welfare", "InputLiBaoMa"));
  view.ui.OnClick("btn_receive_gift", [this] { OnClickGiftHandler(); });
}

void GiftCodePage::OnClickGiftHandler() {
  // Release leaves view_ set, so built_ is what stops a tap after it.
  if (!built_ || view_ == nullptr) return;
  SendCode(view_->ui.Edit("edit_gift_code").getText());
}

bool GiftCodePage::SendCode(std::string_view code) {
  // A comma would split the code into two fields of the call; every other check of the code is the server's.
  if (code.find(',') != std::string_view::npos) {
    ErrorLog("[Welfare] a gift code with a comma is not sent");
    SysMsgCtrl::ErrorRemind(Language::Text("Welfare", "GiftCodeInvalid"));
    return false;
  }
  // The code "ABC" goes out as "checkNewPlayerNumber,ABC,1".
  CSNpcTalkReq{.obj_id = 0, .func_name = std::string(SCRIPT) + "," + std::string(code) + ",1"}
      .EncodeAndSend();
  return true;
}

}  // namespace ostrel
