#include "client/game/guide/KeyItemUseView.h"

#include "client/config/Config.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ViewName.h"
#include "client/game/guide/KeyEquipActions.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr const char* ATTR_ROWS[] = {"rich_attr_1", "rich_attr_2", "rich_attr_3"};
constexpr const char* RICH_COLOR = "fff7d8";

std::optional<std::string> AttrName(int key) {
  return Language::Find("Role", "BuffAttrName", key);
}

}  // namespace

KeyItemUseView::KeyItemUseView(std::function<void()> closed)
    : XuiBaseView(ViewName::ItemUse), closed_(std::move(closed)) {
  config_tab = {{"key_equip_ui_cfg", 2, {0}}};
  zorder = COMMON_CONSTS::PANEL_MAX_ZORDER;
  is_async_load = false;
  isUseDefaultClose = false;
}

KeyItemUseView::~KeyItemUseView() = default;

void KeyItemUseView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  cell_ = std::make_unique<BaseCell>();
  if (const UiConfig where = ui.FindPh("ph_cell")) cell_->SetPosition(where->x, where->y);
  if (XLayout* root = GetRootNode()) root->addChild(cell_->GetView());
  ui.OnClick("btn_use", [this] { OnClickUse(); });
}

void KeyItemUseView::ReleaseCallBack() {
  cell_.reset();
  countdown_.Reset();
}

void KeyItemUseView::CloseCallBack() {
  countdown_.Reset();
}

void KeyItemUseView::SetData(KeyEquipOffer offer) {
  offer_ = std::move(offer);
  is_sliding_out_ = false;
  Open();
  if (!IsOpen()) {
    ErrorLog("[KeyItemUseView] the card could not be built; offer of item", offer_->equip_data.item_id,
             "dropped");
    return FinishClose();
  }
  Flush();
  if (XLayout* root = GetRootNode()) {
    root->stopAllActions();
    root->setAnchorPoint({0, 0});
    root->setPosition(KeyEquipActions::AboveChatStrip(RIGHT_OF_STRIP, ABOVE_STRIP));
    root->setOpacity(0);
    root->runAction(FadeIn::create(FADE_SECONDS));
  }
  seconds_left_ = COUNTDOWN;
  ShowCountdown();
  countdown_.Reset();
  if (GlobalTimerQuest != nullptr) {
    countdown_ = GlobalTimerQuest->AddTimesTimer(alive_.Guard([this] { Tick(); }), 1, COUNTDOWN);
  }
}

void KeyItemUseView::Tick() {
  if (--seconds_left_ > 0) return ShowCountdown();
  countdown_.Reset();
  OnAutoUse();
}

void KeyItemUseView::ShowCountdown() {
  ui.Button("btn_use").setTitleText(Language::Format("Tip", "UseItemC", seconds_left_));
}

void KeyItemUseView::OnFlush(const FlushParams&, int) {
  if (!offer_) return;
  const ItemConfig* config = KeyEquipActions::ConfigOf(*offer_);
  for (const char* name : {"lbl_name", "img_key_tip_txt", "rich_desc"}) {
    if (Node* node = ui.Find<Node>(name)) node->setVisible(false);
  }
  for (const char* row : ATTR_ROWS) ui.Rich(row).setVisible(false);
  if (cell_) cell_->SetVisible(config != nullptr);
  if (config == nullptr) return;
  if (cell_) cell_->SetData(offer_->equip_data);
  XText& name = ui.Text("lbl_name");
  name.setString(config->name);
  name.setColor(Str2C3b(config->color));
  name.setVisible(true);
  const KeyEquipKind kind = KeyEquipKindOf(config->item_id);
  if (kind == KeyEquipKind::AutoUseItem) {
    ui.Image("img_key_tip_txt").setVisible(true);
  } else if (kind == KeyEquipKind::AutoUseItemCommon) {
    XRichText& desc = ui.Rich("rich_desc");
    RichTextUtil::ParseRichText(desc, Config::AutoUseItemCommon(config->item_id).value_or(""), DESC_FONT_SIZE,
                                Str2C3b(RICH_COLOR));
    desc.setVisible(true);
  } else {
    const std::vector<GainLine> lines = KeyEquipGains::OfferLines(*offer_, *config, false, AttrName);
    for (size_t row = 0; row < lines.size() && row < std::size(ATTR_ROWS); ++row) {
      XRichText& text = ui.Rich(ATTR_ROWS[row]);
      RichTextUtil::ParseRichText(text, KeyEquipGains::LineMarkup(lines[row]), RICH_FONT_SIZE,
                                  Str2C3b(RICH_COLOR));
      text.setVisible(true);
    }
  }
}

void KeyItemUseView::OnClickUse() {
  if (!offer_ || is_sliding_out_ || !KeyEquipActions::CarryOut(*offer_, false)) return;
  Close();
}

void KeyItemUseView::OnAutoUse() {
  if (offer_ && KeyEquipActions::ActsWhenLeftAlone(*offer_)) OnClickUse();
  Close();
}

void KeyItemUseView::Close() {
  countdown_.Reset();
  if (!IsOpen() || is_sliding_out_) return;
  XLayout* root = GetRootNode();
  if (root == nullptr) return FinishClose();
  is_sliding_out_ = true;
  root->stopAllActions();
  root->runAction(Sequence::create(
      {Spawn::create({MoveBy::create(FADE_SECONDS, {SLIDE, 0}), FadeOut::create(FADE_SECONDS)}),
       CallFunc::create(alive_.Guard([this] { FinishClose(); }))}));
}

void KeyItemUseView::FinishClose() {
  is_sliding_out_ = false;
  XuiBaseView::Close();
  if (closed_) closed_();
}

}  // namespace ostrel
