/*
 * Keeps the offer, draws its item and runs the animated close for the popups derived from it.
 * OpenWith stores the offer, opens the view and flushes it, and the derived OnFlush calls
 * DrawOffer, which picks the content by the item's kind. SlideOut starts the animation and
 * FinishClose ends it with the real close, then the report. is_sliding_out_ marks the time between
 * those two and blocks a second start.
 */
#include "client/game/guide/KeyOfferPopup.h"

#include "client/config/Config.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/guide/KeyEquipActions.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// Entry n here belongs to entry n of ATTR_ARROWS, and the loops use one index for both, so the two
// lists must keep the same length and order.
constexpr const char* ATTR_ROWS[] = {"rich_attr_1", "rich_attr_2", "rich_attr_3"};
constexpr const char* ATTR_ARROWS[] = {"img_arrow_1", "img_arrow_2",
                                       "img_arrow_3"};  // The popup's, not the card's.

std::optional<std::string> AttrName(int key) {
  return Language::Find("Role", "BuffAttrName", key);
}

}  // namespace

KeyOfferPopup::KeyOfferPopup(std::string_view view_name, std::string_view layout_root, Look look,
                             std::function<void()> closed)
    : XuiBaseView(view_name), look_(look), closed_(std::move(closed)) {
  config_tab = {{"key_equip_ui_cfg", std::string(layout_root), {0}}};
  zorder = COMMON_CONSTS::PANEL_MAX_ZORDER;
  is_async_load = false;  // A small panel: built within the call that opens it, so it can move in at once.
  isUseDefaultClose = false;
}

KeyOfferPopup::~KeyOfferPopup() = default;

bool KeyOfferPopup::OpenWith(KeyEquipOffer offer) {
  offer_ = std::move(offer);
  // Cleared for an offer that arrives while the previous one slides out; left set, it would block
  // the taps and the close of the new one.
  is_sliding_out_ = false;
  Open();
  if (!IsOpen()) {
    ErrorLog("[", look_.who, "] could not be built; offer of item", offer_->equip_data.item_id, "dropped");
    FinishClose();
    return false;
  }
  // The flush comes after offer_ is stored and the layout is built, since DrawOffer needs both.
  Flush();
  return true;
}

void KeyOfferPopup::MakeCell() {
  cell_ = std::make_unique<BaseCell>();
  if (const UiConfig where = ui.FindPh("ph_cell")) cell_->SetPosition(where->x, where->y);
  if (XLayout* root = GetRootNode()) root->addChild(cell_->GetView());
}

const ItemConfig* KeyOfferPopup::DrawOffer() {
  if (!offer_) return nullptr;
  const ItemConfig* config = KeyEquipActions::ConfigOf(*offer_);
  // One popup shows offers of different kinds in turn, so all content is hidden first; otherwise
  // the gains of the last item could stay beside the description of the next.
  for (const char* name : {"lbl_name", "img_key_tip_txt", "rich_desc"}) {
    if (Node* node = ui.Find<Node>(name)) node->setVisible(false);
  }
  for (size_t row = 0; row < std::size(ATTR_ROWS); ++row) {
    ui.Rich(ATTR_ROWS[row]).setVisible(false);
    if (Node* arrow = ui.Find<Node>(ATTR_ARROWS[row])) arrow->setVisible(false);
  }
  if (cell_) cell_->SetVisible(config != nullptr);
  if (config == nullptr) return nullptr;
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
    RichTextUtil::ParseRichText(desc, Config::AutoUseItemCommon(config->item_id).value_or(""),
                                look_.desc_font_size, Str2C3b(RICH_COLOR));
    desc.setVisible(true);
  } else {
    DrawGains(*config);
  }
  return config;
}

void KeyOfferPopup::DrawGains(const ItemConfig& config) {
  const std::vector<GainLine> lines = KeyEquipGains::OfferLines(*offer_, config, look_.count_wash, AttrName);
  // There are three rows: of five gains the first three are shown, and with a single gain rows two
  // and three stay hidden as DrawOffer left them.
  for (size_t row = 0; row < lines.size() && row < std::size(ATTR_ROWS); ++row) {
    XRichText& text = ui.Rich(ATTR_ROWS[row]);
    RichTextUtil::ParseRichText(text, KeyEquipGains::LineMarkup(lines[row]), RICH_FONT_SIZE,
                                Str2C3b(RICH_COLOR));
    text.setVisible(true);
    if (Node* arrow = ui.Find<Node>(ATTR_ARROWS[row])) arrow->setVisible(true);
  }
}

void KeyOfferPopup::SlideOut() {
  if (!IsOpen() || is_sliding_out_) return;
  XLayout* root = GetRootNode();
  // With no root there is nothing to animate, so the popup closes and reports at once.
  if (root == nullptr) return FinishClose();
  is_sliding_out_ = true;
  root->stopAllActions();
  // The move and the fade run together, and FinishClose follows when both are done.
  root->runAction(Sequence::create(
      {Spawn::create({MoveBy::create(look_.seconds, {look_.slide, 0}), FadeOut::create(look_.seconds)}),
       CallFunc::create(alive_.Guard([this] { FinishClose(); }))}));
}

void KeyOfferPopup::FinishClose() {
  is_sliding_out_ = false;
  // Calls the base version by name, because the derived Close leads back to SlideOut and would
  // start the slide again.
  XuiBaseView::Close();
  ReportClosed();
}

}  // namespace ostrel
