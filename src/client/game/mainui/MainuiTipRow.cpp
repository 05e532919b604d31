/*
 * A post to InvateTip runs through Find, then Make if the kind has no icon yet, and ends in
 * Layout, so hidden icons leave no gap. Icons stay in icons_ in the order they were first made,
 * which is also their order on screen. The poster's callback travels in the icon's TipData, where
 * OnClick picks it up at the tap.
 */
#include "client/game/mainui/MainuiTipRow.h"

#include <string>

#include "client/Globals.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/sysmsg/SysMsgCtrl.h"

namespace ostrel {
namespace {

// With icons 46 wide, a step of 50 leaves a gap of 4 between neighbours.
constexpr double ICON_STEP = 50;

std::string NameOf(MAINUI_TIP_TYPE kind) {
  return "tip_" + std::to_string(static_cast<int>(kind));
}

}  // namespace

MainuiTipRow::MainuiTipRow(MainuiMultiLayout& parent, Vec2 origin) : parent_(parent), origin_(origin) {}

MainuiTipRow::~MainuiTipRow() = default;

const MainuiTipRow::TipData* MainuiTipRow::DataOf(const MainUiIcon& icon) {
  return icon.GetData().As<TipData>();
}

MainUiIcon* MainuiTipRow::Find(MAINUI_TIP_TYPE kind) const {
  MainUiIcon* first = nullptr;
  for (const auto& icon : icons_) {
    const TipData* data = DataOf(*icon);
    if (data == nullptr || data->kind != kind) continue;
    if (!icon->IsVisible()) return icon.get();
    if (first == nullptr) first = icon.get();
  }
  return first;
}

MainUiIcon& MainuiTipRow::Make(MAINUI_TIP_TYPE kind) {
  auto icon = std::make_unique<MainUiIcon>(ICON_SIZE, ICON_SIZE);
  icon->Create(parent_);
  icon->SetIconPath(ResPath::GetMainui(NameOf(kind)));
  icon->SetIconName(NameOf(kind));
  // The unique_ptr is moved into icons_ below, so the click handler captures the icon object
  // itself, whose address the move and later growth of the vector leave unchanged.
  MainUiIcon& made = *icon;
  icon->AddClickEventListener([&made] { OnClick(made); });
  icons_.push_back(std::move(icon));
  return made;
}

MainUiIcon* MainuiTipRow::InvateTip(MAINUI_TIP_TYPE kind, int count, Callback callback, AnyValue param,
                                    int effect_id) {
  if (count <= 0) {
    for (const auto& icon : icons_) {
      const TipData* data = DataOf(*icon);
      if (data != nullptr && data->kind == kind) icon->SetVisible(false);
    }
    Layout();
    return nullptr;
  }
  MainUiIcon* icon = Find(kind);
  if (icon == nullptr) {
    icon = &Make(kind);
  }
  icon->SetVisible(true);
  // The data is replaced on each post, so a tap runs the latest callback. The index counts an icon
  // just made: the first kind posted gets 1.
  icon->SetData(TipData{.kind = kind,
                        .callback = std::move(callback),
                        .index = static_cast<int>(icons_.size()),
                        .param = std::move(param)});
  icon->SetRemindNumTxt(count);
  if (effect_id > 0) {
    icon->PlayIconEffect(effect_id);
  } else {
    icon->RemoveIconEffect();
  }
  Layout();
  return icon;
}

void MainuiTipRow::Layout() {
  double x = origin_.x;
  for (const auto& icon : icons_) {
    if (!icon->IsVisible()) continue;
    icon->SetPosition({x, origin_.y});
    x += ICON_STEP;
  }
}

void MainuiTipRow::OnClick(MainUiIcon& icon) {
  if (IS_ON_CROSSSERVER) {
    SysMsgCtrl::ErrorRemind(Language::Text("Common", "OnCrossServerTip"));
    return;
  }
  const TipData* data = DataOf(icon);
  if (data != nullptr && data->callback) data->callback(icon);
}

}  // namespace ostrel
