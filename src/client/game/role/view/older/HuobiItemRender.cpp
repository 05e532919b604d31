/*
 * Shows one currency per row and opens the window where more of it is got. OnFlush reads the
 * amount through GetAmount, which looks into the role's data at that moment, so a changed amount
 * appears only with the next flush. A click goes through OnClickGo to the opener given at
 * construction; FunOpenViewOpener is the one that hands the name on to ItemData.
 */
#include "client/game/role/view/older/HuobiItemRender.h"

#include <cmath>
#include <string>
#include <variant>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ResPath.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ICON_X = 30;
constexpr double AMOUNT_X = 60;
constexpr double AMOUNT_WIDTH = 110;
constexpr double DESC_X = 175;
constexpr double DESC_WIDTH = 150;
constexpr double TEXT_HEIGHT = 24;
constexpr double BUTTON_X = 375;
constexpr double BUTTON_WIDTH = 80;
constexpr double BUTTON_HEIGHT = 40;

// Turns a record value into a number; a value that is neither a whole number nor a real one counts
// as 0.
double AsNumber(const VoValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  return 0;
}

// Rounds down before printing, so 12.9 gives "12" and the text never shows more than is owned or a
// decimal part.
std::string FormatAmount(double amount) {
  return std::to_string(static_cast<int64_t>(std::floor(amount)));
}

}  // namespace

void FunOpenViewOpener::OpenViewNameByCfg(std::string_view name) {
  ItemData::OpenViewByCfg(name);
}

double HuobiItemRender::GetAmount(std::string_view key) {
  if (RoleData::Instance == nullptr) return 0;
  const RoleData& role = *RoleData::Instance;
  // A numeric entry in the role info wins even when it is 0; the attribute is asked only when the
  // entry is not a number.
  if (const Json money = role.GetRoleInfo()[key]; money.IsNumber()) return money.AsDouble();
  const std::optional<VoValue> value = role.GetAttr(key);
  return value ? AsNumber(*value) : 0;
}

void HuobiItemRender::CreateChild() {
  BaseRender::CreateChild();
  SetContentSize(WIDTH, HEIGHT);
  XLayout& view = *GetView();
  const double middle = HEIGHT / 2;
  icon_ = XImage::create();
  icon_->setPosition({ICON_X, middle});
  amount_ =
      XUI::CreateText(AMOUNT_X, middle, AMOUNT_WIDTH, TEXT_HEIGHT, {}, {.h_alignment = TextHAlignment::LEFT});
  amount_->setAnchorPoint(0, 0.5);
  desc_ = XUI::CreateText(DESC_X, middle, DESC_WIDTH, TEXT_HEIGHT, {}, {.h_alignment = TextHAlignment::LEFT});
  desc_->setAnchorPoint(0, 0.5);
  btn_go_ = XUI::CreateButton(BUTTON_X, middle, BUTTON_WIDTH, BUTTON_HEIGHT, true,
                              ResPath::GetCommon("btn_103_normal"));
  icon_->setName("img_icon");
  amount_->setName("lbl_amount");
  desc_->setName("lbl_desc");
  view.addChild(icon_);
  view.addChild(amount_);
  view.addChild(desc_);
  // The button is checked before use here and in OnFlush, so the row also works without one.
  if (btn_go_) {
    btn_go_->setName("btn_go");
    view.addChild(btn_go_);
    // The handler captures this, so it is wrapped by the guard of the ui's lifetime.
    XUI::AddClickEventListener(*btn_go_, ui.GetLifetime().Guard([this] { OnClickGo(); }));
  }
}

void HuobiItemRender::OnFlush() {
  const HuobiRow* row = Data();
  if (row == nullptr) return;
  // The picture for the key "gold" is requested as "glod"; other keys are passed on as the
  // picture's name unchanged.
  icon_->loadTexture(ResPath::GetCommon(row->key == "gold" ? "glod" : row->key));
  amount_->setString(FormatAmount(GetAmount(row->key)));
  desc_->setString(row->desc);
  if (btn_go_) btn_go_->setVisible(!row->open_panel.empty());
}

void HuobiItemRender::OnClickGo() {
  const HuobiRow* row = Data();
  // The row is read again at click time, so the click follows the data the row holds now and does
  // nothing when no window is named.
  if (row == nullptr || row->open_panel.empty()) return;
  opener_.OpenViewNameByCfg(row->open_panel);
}

}  // namespace ostrel
