/*
 * Draws the panel and copies the contact number, both behind one threshold: below SHOW_NUMBER_FROM
 * the label holds a placeholder text and a tap on copy only gives a hint. Each redraw and each tap
 * reads the amount and the number anew from SuperMemberData, so the view keeps no copy of them.
 */
#include "client/game/supermember/SuperMemberView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/supermember/SuperMemberData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XText.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Counts as 0 without the data, which keeps the number locked.
uint32_t ChargeMoney() {
  return SuperMemberData::Instance != nullptr ? SuperMemberData::Instance->GetChargeMoney() : 0;
}

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
  // The high bits of the lead give the length: 0xE4 & 0xF0 is 0xE0, so three bytes. Continuation
  // bytes, 0x80 to 0xBF, match no case and give 0.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

SuperMemberView::SuperMemberView() : XuiBaseView(ViewName::SuperMember) {
  texture_path_list = {"res/xui/superMember.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"superMember_ui_cfg", "layout_super_member", {0}}};
  titlePath = "res/xui/superMember/superTitle.png";
  is_any_click_close = true;
}

std::string SuperMemberView::ClipboardText(std::string_view number) {
  std::string text;
  for (size_t at = 0; at < number.size();) {
    const auto lead = static_cast<unsigned char>(number[at]);
    const size_t length = SequenceLength(lead);
    // A sequence cut off by the end of the input stops the loop too, since substr would quietly
    // return just the part that is there.
    if (length == 0 || at + length > number.size()) break;  // Not UTF-8 from here on.
    const bool is_control = length == 1 && (lead < 0x20 || lead == 0x7F);
    // A control character is skipped without ending the text and does not count towards the limit.
    if (!is_control) {
      // The whole character must fit: with 63 bytes taken, a three-byte one would make 66, over
      // 64, so the text ends at 63.
      if (text.size() + length > MAX_COPY_BYTES) break;
      text.append(number.substr(at, length));
    }
    at += length;
  }
  return text;
}

void SuperMemberView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  ui.OnClick("btn_copy", [this] { OnClickCopy(); });
  ui.OnClick("btn_recharge", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge);
  });
  Flush();
}

void SuperMemberView::OpenCallBack() {
  PlayOpenCloseSound();
}

void SuperMemberView::CloseCallBack() {
  PlayOpenCloseSound();
}

void SuperMemberView::OnFlush(const FlushParams&, int) {
  const uint32_t amount = ChargeMoney();
  ui.Text("lbl_member_number")
      .setString(amount >= SuperMemberData::SHOW_NUMBER_FROM ? SuperMemberData::GetSuperMember()
                                                             : Language::Text("SuperMember", "MemberInit"));
  ui.Text("lbl_member_charge").setString(Language::Format("SuperMember", "MemberCharge", amount));
}

void SuperMemberView::OnClickCopy() {
  // The same limit as in OnFlush: at 299999 the hint appears, at 300000 the copy is made.
  if (ChargeMoney() < SuperMemberData::SHOW_NUMBER_FROM) {
    return SysMsgCtrl::FloatingTopRightText(Language::Text("SuperMember", "NotHave"));
  }
  if (PlatformAdapter::Instance != nullptr) {
    PlatformAdapter::Instance->CopyStrToClipboard(ClipboardText(SuperMemberData::GetSuperMember()));
  }
}

}  // namespace ostrel
