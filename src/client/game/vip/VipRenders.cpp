/*
 * Draws the privilege lines and recharge cells from the data their lists hand them, and passes a
 * chosen grade on for payment. The recharge cell also asks VipData whether its price still has a
 * rebate.
 */
#include "client/game/vip/VipRenders.h"

#include "client/game/common/ResPathFolders.h"
#include "client/game/vip/ChargeGrades.h"
#include "client/game/vip/VipData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/sdk/SdkManager.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double PRIVILEGE_FONT = 16;
constexpr Color3B PRIVILEGE_COLOR{255, 247, 216};

}  // namespace

void VipPrivileageItem::OnFlush() {
  const VipPrivilegeLine* line = Data();
  if (line == nullptr || !ui.Has("rich_privilege")) return;
  RichTextUtil::ParseRichText(ui.Rich("rich_privilege"), line->txt, PRIVILEGE_FONT, PRIVILEGE_COLOR);
}

void ChargeVipRender::OnFlush() {
  const ChargeGrade* grade = Data();
  if (grade == nullptr) return;
  // Every text and picture comes from the checked number, never from the account's text itself.
  const std::string price = ChargeGrades::PriceText(grade->amount);
  ui.Text("lbl_amount").setString(std::to_string(grade->amount));
  ui.Image("img_yb").loadTexture(ResPath::GetVipResPath("yb_3"));
  ui.Text("lbl_price").setString("￥" + price);
  const bool has_rebate = VipData::Instance != nullptr &&
                          VipData::Instance->CheckIsFirstCharge(grade->amount / 100.0).has_value();
  ui.Image("img_rebate_bg").setVisible(has_rebate);
  XImage& rebate = ui.Image("img_rebate");
  rebate.setVisible(has_rebate);
  // The picture is named after the price text, so 650 needs "rmb_6.5".
  if (has_rebate) rebate.loadTexture(ResPath::GetVipResPath("rmb_" + price));
}

void ChargeVipRender::Buy() const {
  const ChargeGrade* grade = Data();
  // Nothing is credited here; without a channel service the tap does nothing.
  if (grade != nullptr && SdkManager::Instance != nullptr) SdkManager::Instance->Pay(grade->amount);
}

}  // namespace ostrel
