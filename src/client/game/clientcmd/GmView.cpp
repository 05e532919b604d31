/*
 * Turns the panel's numbered buttons into chat lines that start with "@" and go out on the near
 * channel. LoadCallBack takes the captions from the language list in order, counting from 1, and
 * gives caption n to the widget btn_n. A click casts that n to GM_VIEW_TYPE, from which CommandOf
 * picks the text. The captions, the layout's names and the enum must therefore keep the same
 * order.
 */
#include "client/game/clientcmd/GmView.h"

#include <fmt/core.h>

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/ports/ChatPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/GuidePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/widgets/XButton.h"

namespace ostrel {
namespace {

const char* CommandOf(GM_VIEW_TYPE button) {
  switch (button) {
    case GM_VIEW_TYPE::RSF:
      return "@rsf";
    case GM_VIEW_TYPE::NPC:
      return "@rs";
    case GM_VIEW_TYPE::MONSTER:
      return "@reloadnpc sys monster";
    case GM_VIEW_TYPE::LEVEL:
      return "@level 80";
    case GM_VIEW_TYPE::MONEY:
      return "@addmoney 3 9999999";
    case GM_VIEW_TYPE::MOVE:
      return "@move 2";
    case GM_VIEW_TYPE::TEST_WEAPON:
      return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX) == 0 ? "@make 363" : "@make 1072";
  }
  // Reached for a number outside the enum, such as 8 from an eighth caption; OnClickGmButton then
  // sends nothing.
  return nullptr;
}

void OnClickGmButton(GM_VIEW_TYPE button) {
  if (const char* command = CommandOf(button)) ChatPort::Get().SendChannelChat(CHANNEL_TYPE::NEAR, command);
  if (button == GM_VIEW_TYPE::LEVEL) GuidePort::Get().SetGuideOpen(false);
}

}  // namespace

GmView::GmView() : XuiBaseView(ViewName::GmView) {
  texture_path_list = {"res/xui/common.png"};
  config_tab = {{"GmView_ui_cfg", "layout_gm", {0}}};
  is_any_click_close = true;
}

void GmView::LoadCallBack(int, int loaded_times) {
  // The captions and click handlers are set up on the first load only.
  if (loaded_times > 1) return;
  int number = 0;
  for (const std::string& caption : Language::List("Mainui", "GmBtnName")) {
    const std::string name = fmt::format("btn_{}", ++number);
    ui.Button(name).setTitleText(caption);
    ui.OnClick(name, [number] { OnClickGmButton(static_cast<GM_VIEW_TYPE>(number)); });
  }
  ui.Text("txt_tips").setString(fmt::format("{}", RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GM_LEVEL)));
}

}  // namespace ostrel
