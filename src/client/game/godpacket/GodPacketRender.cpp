/*
 * Draws one row of the pack table and turns a tap on its button into a claim. CreateChild builds
 * the widgets that the layout has places for, and OnFlush fills them from the row, taking the
 * state of this pack and of the one before it from GodPacketData. Packs are offered in order:
 * after the first, the button shows only once the previous pack is claimed. A click on a priced
 * pack goes through a confirmation, and both ways end in GodPacketCtrl::SendRewardReq.
 */
#include "client/game/godpacket/GodPacketRender.h"

#include "client/config/Language.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/godpacket/GodPacketCtrl.h"
#include "client/game/godpacket/GodPacketData.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view BUTTON = "btn_get_reward";
constexpr std::string_view STAMP = "img_stamp";
constexpr std::string_view DESC = "lbl_desc";
constexpr std::string_view WAITING = "lbl_wait";

int StateOf(int index) {
  return GodPacketData::Instance != nullptr ? GodPacketData::Instance->GetStateByIndex(index)
                                            : GodPacketData::OUT_OF_REACH;
}

}  // namespace

GodPacketRender::GodPacketRender() {
  IsShowSelectEffect(false);
}

GodPacketRender::~GodPacketRender() = default;

const BaseCell* GodPacketRender::GetCell(int index) const {
  if (index < 0 || index >= AWARD_CELLS) return nullptr;
  const auto& cell = cells_[static_cast<size_t>(index)];
  return cell ? &*cell : nullptr;
}

void GodPacketRender::CreateChild() {
  RenderOf::CreateChild();
  for (int i = 0; i < AWARD_CELLS; ++i) {
    const UiConfig place = ui.FindPh("ph_award_" + std::to_string(i + 1));
    // A missing place leaves this cell empty, so later code tests each one before use.
    if (!place) continue;
    BaseCell& cell = cells_[static_cast<size_t>(i)].emplace();
    cell.SetIsShowEffect(true);
    cell.SetPosition(place->x, place->y);
    GetView()->addChild(cell.GetView());
  }
  if (const UiConfig place = ui.FindPh("ph_level")) {
    level_.emplace();
    level_->Create(place->x, place->y, place->w, place->h, ResPath::GetGodPacket("god_"));
    level_->SetSpace(DIGIT_SPACE);
    GetView()->addChild(level_->GetView());
  }
  if (ui.Has(BUTTON))
    ui.OnClick(
        BUTTON, [this] { OnClickGetRewardBtn(); }, true);
  if (ui.Has(STAMP)) ui.Image(STAMP).loadTexture(ResPath::GetWelfare("018"));
}

void GodPacketRender::OnFlush() {
  const Json* row = Data();
  if (row == nullptr) return;
  if (level_) level_->SetNumber((*row)["level"].AsInt());
  const std::vector<Json> awards = (*row)["awards"].Items();
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!cells_[i]) continue;
    // A row with fewer rewards than cells, say 3 for 5, hides and clears the rest, so nothing of
    // an earlier row remains.
    const std::optional<CellItem> item = i < awards.size() ? ToCellItem(AnyValue(awards[i])) : std::nullopt;
    cells_[i]->SetVisible(item.has_value());
    if (item) {
      cells_[i]->SetData(*item);
    } else {
      cells_[i]->ClearData();
    }
  }
  if (!ui.Has(BUTTON) || !ui.Has(STAMP) || !ui.Has(DESC) || !ui.Has(WAITING)) return;
  const int index = (*row)["index"].AsInt();
  const int state = StateOf(index);
  // The first pack has no predecessor. Pack 3 waits while pack 2 is unclaimed and gets its button
  // once 2 is claimed.
  const bool previous_claimed = index <= 1 || StateOf(index - 1) == GodPacketData::CLAIMED;
  XButton& button = ui.Button(BUTTON);
  const bool claimed = state == GodPacketData::CLAIMED;
  const bool in_turn = !claimed && previous_claimed;
  ui.Image(STAMP).setVisible(claimed);
  button.setVisible(in_turn);
  ui.Text(DESC).setVisible(in_turn);
  ui.Text(WAITING).setVisible(!claimed && !previous_claimed);
  if (!in_turn) return;
  ui.Text(DESC).setString((*row)["desc"].AsString());
  const int role_level = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  // The button shows for any pack whose turn it is, but its effect only when the role's level is
  // enough.
  XUI::SetButtonEffect(button, (*row)["level"].AsInt() <= role_level, BUTTON_EFFECT, BUTTON_EFFECT_SCALE,
                       BUTTON_EFFECT_SCALE, button.getContentSize().width / 2,
                       button.getContentSize().height / 2);
}

void GodPacketRender::OnClickGetRewardBtn() {
  const Json* row = Data();
  if (row == nullptr) return;
  const int index = (*row)["index"].AsInt();
  const int64_t price = (*row)["ConsumeYb"].AsInt64();
  if (price <= 0) return GodPacketCtrl::SendRewardReq(index);
  // The dialog is made once and reused, so text and callback are set anew for each opening.
  if (!confirm_) confirm_ = NewView<Alert>();
  confirm_->SetLableString(Language::Format("GodPacket", "consumeDesc", price));
  confirm_->SetOkString("确定");
  // Captures the index by value, so the claim is for the pack that was tapped even if the render
  // has got another row meanwhile.
  confirm_->SetOkFunc([index](bool, const AnyValue&) { GodPacketCtrl::SendRewardReq(index); });
  confirm_->Open();
}

}  // namespace ostrel
