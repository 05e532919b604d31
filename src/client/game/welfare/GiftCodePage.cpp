#include "client/game/welfare/GiftCodePage.h"

#include <algorithm>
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

bool IsCodeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

void GiftCodePage::Build(WelfareView& view) {
  if (built_ || !view.ui.Has(PAGE)) return;
  built_ = true;
  view_ = &view;
  view.ui.Edit("edit_gift_code").setPlaceHolder(Language::Text("Welfare", "InputLiBaoMa"));
  view.ui.OnClick("btn_receive_gift", [this] { OnClickGiftHandler(); });
}

void GiftCodePage::OnClickGiftHandler() {
  if (!built_ || view_ == nullptr) return;
  SendCode(view_->ui.Edit("edit_gift_code").getText());
}

bool GiftCodePage::SendCode(std::string_view code) {
  if (code.size() > MAX_CODE || !std::all_of(code.begin(), code.end(), IsCodeChar)) {
    ErrorLog("[Welfare] a gift code of letters, digits, '_' and '-', up to", MAX_CODE, "bytes, is not sent");
    SysMsgCtrl::ErrorRemind(Language::Text("Welfare", "GiftCodeInvalid"));
    return false;
  }
  CSNpcTalkReq{.obj_id = 0, .func_name = std::string(SCRIPT) + "," + std::string(code) + ",1"}
      .EncodeAndSend();
  return true;
}

}  // namespace ostrel
