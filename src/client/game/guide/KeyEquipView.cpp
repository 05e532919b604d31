#include "client/game/guide/KeyEquipView.h"

#include "client/config/Config.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/guide/KeyEquipActions.h"
#include "client/game/tips/TipHandle.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XCheckBox.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr const char* ATTR_ROWS[] = {"rich_attr_1", "rich_attr_2", "rich_attr_3"};
constexpr const char* ATTR_ARROWS[] = {"img_arrow_1", "img_arrow_2", "img_arrow_3"};

std::optional<std::string> AttrName(int key) {
  return Language::Find("Role", "BuffAttrName", key);
}

}  // namespace

KeyEquipView::KeyEquipView(Hooks hooks) : XuiBaseView(ViewName::KeyEquip), hooks_(std::move(hooks)) {
  config_tab = {{"key_equip_ui_cfg", 1, {0}}};
  zorder = COMMON_CONSTS::PANEL_MAX_ZORDER;
  is_async_load = false;  // A small panel: built within the call that opens it, so it can rise at once.
  isUseDefaultClose = false;
}

KeyEquipView::~KeyEquipView() = default;

void KeyEquipView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  cell_ = std::make_unique<BaseCell>();
  if (const UiConfig where = ui.FindPh("ph_cell")) cell_->SetPosition(where->x, where->y);
  if (XLayout* root = GetRootNode()) {
    root->addChild(cell_->GetView());
    root->addClickEventListener(ui.GetLifetime().Guard([this] { OnClickEquip(); }));
  }
  ui.OnClick("btn_equip", [this] { OnClickEquip(); });
  ui.OnClick("btn_close", [this] { Close(); });
  ui.OnClick("check_no_tips", [this] { OnClickNoTips(); });
}

void KeyEquipView::ReleaseCallBack() {
  cell_.reset();
  delay_equip_.Reset();
}

void KeyEquipView::CloseCallBack() {
  delay_equip_.Reset();
}

void KeyEquipView::SetData(KeyEquipOffer offer) {
  const int item_id = offer.equip_data.item_id;
  isNormalItem = Config::AutoUseItemCommon(item_id).has_value();
  offer_ = std::move(offer);
  if (isNormalItem && IsNormalItemNotTips) {
    KeyEquipActions::CarryOut(*offer_, true);
    if (hooks_.unparked) hooks_.unparked(item_id);
    if (hooks_.closed) hooks_.closed();
    return;
  }
  is_sliding_out_ = false;
  Open();
  if (!IsOpen()) {
    // Without its layout the popup cannot show; the offer is let go so the next ones are not held up.
    ErrorLog("[KeyEquipView] the popup could not be built; offer of item", item_id, "dropped");
    return FinishClose();
  }
  Flush();
  PlaceAndRise();
  delay_equip_.Reset();
  if (GlobalTimerQuest != nullptr) {
    delay_equip_ = GlobalTimerQuest->AddDelayTimer(alive_.Guard([this] { OnAutoEquip(); }),
                                                   KeyEquipActions::AUTO_SECONDS);
  }
}

void KeyEquipView::PlaceAndRise() {
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  root->stopAllActions();
  root->setAnchorPoint({0, 0});
  root->setPosition(KeyEquipActions::AboveChatStrip(RIGHT_OF_STRIP, 0));
  root->setOpacity(0);
  root->runAction(Spawn::create({MoveBy::create(MOVE_SECONDS, {0, RISE}), FadeIn::create(MOVE_SECONDS)}));
}

void KeyEquipView::OnFlush(const FlushParams&, int) {
  if (!offer_) return;
  const ItemConfig* config = KeyEquipActions::ConfigOf(*offer_);
  for (const char* name : {"lbl_name", "check_no_tips", "lbl_no_tips", "img_key_tip_txt", "rich_desc"}) {
    if (Node* node = ui.Find<Node>(name)) node->setVisible(false);
  }
  for (size_t row = 0; row < std::size(ATTR_ROWS); ++row) {
    ui.Rich(ATTR_ROWS[row]).setVisible(false);
    ui.Image(ATTR_ARROWS[row]).setVisible(false);
  }
  if (cell_) cell_->SetVisible(config != nullptr);
  if (config == nullptr) return;
  if (cell_) cell_->SetData(offer_->equip_data);
  XText& name = ui.Text("lbl_name");
  name.setString(config->name);
  name.setColor(Str2C3b(config->color));
  name.setVisible(true);
  ui.Check("check_no_tips").setVisible(isNormalItem);
  ui.Check("check_no_tips").setSelected(IsNormalItemNotTips);
  ui.Text("lbl_no_tips").setVisible(isNormalItem);

  const KeyEquipKind kind = KeyEquipKindOf(config->item_id);
  if (kind == KeyEquipKind::AutoUseItem) {
    ui.Image("img_key_tip_txt").setVisible(true);
  } else if (kind == KeyEquipKind::AutoUseItemCommon) {
    XRichText& desc = ui.Rich("rich_desc");
    RichTextUtil::ParseRichText(desc, Config::AutoUseItemCommon(config->item_id).value_or(""), RICH_FONT_SIZE,
                                Str2C3b(RICH_COLOR));
    desc.setVisible(true);
  } else {
    ShowAttrLines(*config);
  }
  const TipHandle label = IsUseKind(kind) ? TipHandle::HANDLE_USE : TipHandle::HANDLE_EQUIP;
  ui.Button("btn_equip").setTitleText(Language::Text("Tip", "ButtonLabel", static_cast<int>(label)));
}

void KeyEquipView::ShowAttrLines(const ItemConfig& config) {
  const std::vector<GainLine> lines = KeyEquipGains::OfferLines(*offer_, config, true, AttrName);
  for (size_t row = 0; row < lines.size() && row < std::size(ATTR_ROWS); ++row) {
    XRichText& text = ui.Rich(ATTR_ROWS[row]);
    RichTextUtil::ParseRichText(text, KeyEquipGains::LineMarkup(lines[row]), RICH_FONT_SIZE,
                                Str2C3b(RICH_COLOR));
    text.setVisible(true);
    ui.Image(ATTR_ARROWS[row]).setVisible(true);
  }
}

void KeyEquipView::OnClickEquip() {
  if (!offer_ || is_sliding_out_ || !KeyEquipActions::CarryOut(*offer_, true)) return;
  Close();
}

void KeyEquipView::OnAutoEquip() {
  delay_equip_.Reset();
  if (offer_ && KeyEquipActions::ActsWhenLeftAlone(*offer_)) OnClickEquip();
  Close();  // Also when the configuration is missing and nothing was carried out.
}

void KeyEquipView::OnClickNoTips() {
  // The box has flipped its tick before this runs; the flag follows the tick.
  IsNormalItemNotTips = ui.Check("check_no_tips").isSelected();
}

void KeyEquipView::Close() {
  delay_equip_.Reset();
  if (!IsOpen() || is_sliding_out_) return;
  XLayout* root = GetRootNode();
  if (root == nullptr) return FinishClose();
  is_sliding_out_ = true;
  root->stopAllActions();
  root->runAction(Sequence::create(
      {Spawn::create({MoveBy::create(MOVE_SECONDS, {SLIDE, 0}), FadeOut::create(MOVE_SECONDS)}),
       CallFunc::create(alive_.Guard([this] { FinishClose(); }))}));
}

void KeyEquipView::FinishClose() {
  is_sliding_out_ = false;
  XuiBaseView::Close();
  if (hooks_.closed) hooks_.closed();
}

}  // namespace ostrel
