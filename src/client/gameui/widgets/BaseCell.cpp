// What an item cell shows for its record, and how it answers the player. The nodes are in BaseCellParts.cpp.

#include "client/gameui/widgets/BaseCell.h"

#include <algorithm>

#include "client/config/Config.h"
#include "client/config/Language.h"
#include "client/events/MainUIEventType.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/ports/ItemPort.h"
#include "client/ports/NoticePort.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Text.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr int OFFICE_LEVELS_PER_ICON = 5;
constexpr double DURABILITY_PER_POINT = 1000;
constexpr int64_t WAN = 10000;
constexpr int FIRST_OPEN_EFFECT = 42;

// Returns 0 when no condition names a profession; of several, the last one counts.
int RequiredProf(const ItemConfigRecord& config) {
  int prof = 0;
  for (const ItemCondition& condition : config.conds) {
    if (condition.cond == UseCondition::ucJob) prof = condition.value;
  }
  return prof;
}

}  // namespace

BaseCell::BaseCell() {
  SetContentSize(SIZE, SIZE);
  BaseCell::SetCellBg(ResPath::GetCommon("cell_100"));
  AddClickEventListener({});
  bag_close_listener_ = GlobalEventSystem->Bind(MainUIEventType::BAG_CLOSE, [this] { OnBagViewClose(); });
}

// Defined here because the unique_ptr member needs the complete NumberBar, which the header only
// declares.
BaseCell::~BaseCell() = default;

bool BaseCell::IsMyGrid(std::string_view grid_name) {
  // GRID_TYPE_EQUIP is not among them, so ShowEquipMarks gives cells of that grid no stone mark
  // and makes no comparison for the arrow.
  return grid_name == GRID_TYPE_BAG || grid_name == GRID_TYPE_STORAGE || grid_name == GRID_TYPE_RECYCLE_BAG ||
         grid_name == GRID_TYPE_RECYCLE || grid_name == GRID_TYPE_GUILD_STORAGE;
}

void BaseCell::SetData(AnyValue data) {
  data_ = std::move(data);
  is_select_ = false;
  is_new_flag_ = false;
  // The cooldown and the new mark belong to the old record, so they must go before Flush, which
  // would draw them again.
  wanted_cd_.reset();
  const std::optional<CellItem> item = GetItem();
  // The configuration has not arrived yet. The cell listens for it and meanwhile draws what the
  // record itself offers.
  if (item && item->item_id != 0 && ItemPort::Get().GetItemConfig(item->item_id) == nullptr) {
    ListenToItemConfigs();
  }
  Flush();
}

void BaseCell::ClearData() {
  // Without a record nothing is touched, not even a lock.
  if (!data_) return;
  data_ = {};
  is_select_ = false;
  is_new_flag_ = false;
  wanted_cd_.reset();
  ClearAllParts();
  ShowNoItem();
  SetUnopenIconVisible(!is_open_);
}

void BaseCell::SetOpen(bool is_open) {
  // The new state is stored before ClearData runs, since that reads is_open_ to decide on the
  // unopened icon. A call that changes nothing ends here.
  if (std::exchange(is_open_, is_open) == is_open) return;
  if (!is_open) ClearData();
  SetUnopenIconVisible(!is_open);
  if (data_) Flush();  // It came while the cell was closed.
}

void BaseCell::SetIsLock(bool is_lock, std::optional<std::string> reason, CellLockType lock_type) {
  is_lock_ = is_lock;
  lock_reason_tip_ = std::move(reason);
  lock_type_ = lock_type;
  ShowLock();
}

// A cell locked before its icon is drawn shows the lock once the icon is there.
void BaseCell::ShowLock() {
  if (!item_icon_) return;
  lock_type_ == CellLockType::MARK ? SetLockIconVisible(is_lock_) : MakeGray(is_lock_);
}

void BaseCell::OnClick() {
  // A locked cell shows its reason and does nothing else: no detail window, and no click for the
  // owner.
  if (is_lock_) {
    NoticePort::Get().ShowErrorRemind(lock_reason_tip_ ? *lock_reason_tip_
                                                       : Language::Text("Common", "Cell_Lock_Tip"));
    return;
  }
  SetNewFlagIconVisible(false);
  // Opening the detail window may destroy this cell, so its lifetime is watched from outside and
  // checked before the base class is used.
  const auto alive = ui.GetLifetime().Watch();
  if (const std::optional<CellItem> item = GetItem(); item && is_showtip_) {
    ItemPort::Get().OpenItem(*item, item_tip_from_, AnyValue(item_tips_param_));
  }
  if (!alive.expired()) BaseRender::OnClick();
}

void BaseCell::SetLongClickCallBack(std::function<void(BaseCell&)> callback) {
  // The view is shared and can outlast the cell to which the lambda points, so the listener is
  // tied to the cell's lifetime.
  GetView()->addLongTouchEventListener(ui.GetLifetime().Guard([this, callback = std::move(callback)] {
    if (!is_lock_ && callback) callback(*this);
  }));
}

void BaseCell::SetSkinStyle(const CellStyle& style) {
  if (!style.bg.empty()) SetCellBg(style.bg);
  if (!style.bg_ta.empty()) SetBgTa(style.bg_ta);
  // Works one way: a later style with n_vis false does not bring the background back, and
  // ta_is_vis_ stays false.
  if (style.n_vis) {
    SetCellBgVis(false);
    SetBgTaVisible(false);
    ta_is_vis_ = false;
  }
  if (style.scale) GetView()->setScale(*style.scale);
  if (style.cell_desc) {
    SetItemDesc(*style.cell_desc);
  } else if (item_desc_) {
    item_desc_->setVisible(false);
  }
}

void BaseCell::OnFlush() {
  // A closed cell keeps its record undrawn; SetOpen refreshes it later.
  if (!is_open_) return;
  ClearAllParts();
  if (!data_) return ShowNoItem();

  if (const std::optional<CellItem> item = GetItem()) {
    const ItemConfigRecord* config =
        item->item_id != 0 ? ItemPort::Get().GetItemConfig(item->item_id) : nullptr;
    // Without a configuration, because the id is 0 or it has not arrived, the record's own icon is
    // used and no details are drawn.
    ShowIcon(*item, config != nullptr ? config->icon : item->icon);
    config != nullptr ? ShowDetails(*item, *config) : HideEquipMarks();
    // Must follow ShowIcon, as ShowLock does nothing while there is no icon.
    if (is_lock_) ShowLock();
  }
  // A mark or a cooldown asked for after the record came outlasts the drawing of that record.
  if (is_new_flag_) SetNewFlagIconVisible(true);
  if (wanted_cd_) SetCD(wanted_cd_->end_time, wanted_cd_->length);
  FlushCallBack();
}

void BaseCell::RegsiterItemChangeEvent() {
  // An active listener, even a one-time one, makes this call do nothing, so item_change_flag_
  // stays as it was.
  if (item_config_listener_.IsActive()) return;
  item_change_flag_ = true;
  ListenToItemConfigs();
}

void BaseCell::UnRegsiterItemChangeEvent() {
  item_change_flag_ = false;
  item_config_listener_.Reset();
}

void BaseCell::ListenToItemConfigs() {
  if (item_config_listener_.IsActive()) return;
  item_config_listener_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const std::vector<ItemConfigRecord>& arrived) { ItemConfigCallback(arrived); });
}

void BaseCell::ItemConfigCallback(const std::vector<ItemConfigRecord>& arrived) {
  const std::optional<CellItem> item = GetItem();
  // Arrivals that do not include this cell's item cause no refresh.
  if (!item || std::ranges::count(arrived, item->item_id, &ItemConfigRecord::item_id) == 0) return;
  // A one-time listener must end before Flush: the refresh may ask for a lasting one through
  // ShowBagEffect, and that request is ignored while a listener is active.
  if (!item_change_flag_) item_config_listener_.Reset();
  Flush();
}

void BaseCell::OnBagViewClose() {
  // Cleared for good, so later refreshes do not start the first-open effect again.
  first_open_ = false;
  const std::optional<CellItem> item = GetItem();
  if (item && Config::FirstOpenEffect(item->item_id)) SetSpecialEffect(0);
}

// Ends what ClearAllParts leaves alone.
void BaseCell::ShowNoItem() {
  data_from_index_ = -1;
  // Every refresh without a record passes here, so a lock on an empty cell does not survive one.
  SetIsLock(false);
  HideEquipMarks();
  UnRegsiterItemChangeEvent();
  SetSpecialEffect(0);
}

void BaseCell::HideEquipMarks() {
  SetUpFlagIconVisible(false);
  SetStoneIconVisible(false);
  SetProfIconVisible(false);
}

void BaseCell::ShowIcon(const CellItem& item, std::optional<int> icon_id) {
  // A missing or negative icon id draws no icon and leaves the slot hint alone.
  if (!icon_id || *icon_id < 0) return;
  // The picture moves on by one for every five levels: with icon 100, level 1 still shows 100 and
  // level 6 shows 101. Level 0 adds nothing.
  const double office_step = item.office_level > 0 ? (item.office_level - 1) / OFFICE_LEVELS_PER_ICON : 0;
  SetItemIcon(ResPath::GetItem(ToInt(*icon_id + office_step).value_or(0)));
  SetBgTaVisible(false);
}

void BaseCell::ShowDetails(const CellItem& item, const ItemConfigRecord& config) {
  if (GetName() == GRID_TYPE_EQUIP && item.slot_strength > 0) {
    SetRightTopNumText(fmt::format("+{}", item.slot_strength),
                       Str2C3b(STRENGTH_COLOR[item.slot_strength].value_or("")));
  }
  ShowCount(item);
  if (item_desc_) item_desc_->setVisible(false);
  SetBindIconVisible(item.is_bind);
  ShowEquipMarks(item, config);
  if (is_show_quality_effect_) showQualityEfect(item.effect);
  SetSuperscriptIconVisible(item.superscript);
  if (GetName() == GRID_TYPE_BAG) ShowBagEffect(item);
  if (is_gray_) MakeGray(true);
}

void BaseCell::ShowCount(const CellItem& item) {
  // The division keeps fractions, so a durability of 2500 reads 2.5. With the default limit of 1,
  // a durability of 800 gives 0.8 and falls through to the count.
  const double points = item.durability / DURABILITY_PER_POINT;
  if (points > hide_num_if_less_numx_ && ItemPort::Get().GetIsTransferStone(item.item_id)) {
    SetRightBottomText(fmt::format("{}", points));
  } else if (!item.showInitialText.empty() || static_cast<double>(item.num) <= hide_num_if_less_numx_) {
    // The record's own text wins over the number. A count up to the limit also ends here, and with
    // an empty text the corner stays blank, as for a single item by default.
    SetRightBottomText(item.showInitialText);
  } else if (item.num >= WAN) {
    SetRightBottomText(std::to_string(item.num / WAN) + Language::Text("Common", "Wan"));
  } else {
    SetRightBottomText(std::to_string(item.num));
  }
}

void BaseCell::ShowEquipMarks(const CellItem& item, const ItemConfigRecord& config) {
  ItemPort& items = ItemPort::Get();
  const bool is_mine = IsMyGrid(GetName());
  const int prof = RequiredProf(config);
  SetStoneIconVisible(is_mine && items.GetEquipHasStone(item));
  // is_upflag_ forces the arrow in every grid; otherwise the item must lie in one of the player's
  // own grids and be better.
  SetUpFlagIconVisible(is_upflag_ || (is_mine && items.GetIsBetterEquip(item, true, true)));
  SetProfIconVisible(prof > 0 && GetName() != GRID_TYPE_EQUIP && items.GetIsEquip(item.item_id), prof);
}

void BaseCell::ShowBagEffect(const CellItem& item) {
  const ItemSpecialEffect special = ItemPort::Get().GetSpecialEffectIdByItemID(item.item_id);
  if (special.kind == ItemSpecialEffect::Kind::EXP_BALL) {
    // The refresh has to be repeated at each arrival of the configuration, as the effect depends
    // on whether the ball is full and not on its id alone.
    RegsiterItemChangeEvent();
    SetSpecialEffect(ItemPort::Get().GetExpBallIsFullByData(item) ? special.effect_id : 0);
  } else if (special.kind == ItemSpecialEffect::Kind::ALWAYS) {
    SetSpecialEffect(special.effect_id);
  } else {
    // Ending the listener loses no awaited configuration, because ShowDetails runs only once it is
    // there.
    UnRegsiterItemChangeEvent();
    SetSpecialEffect(first_open_ && Config::FirstOpenEffect(item.item_id) ? FIRST_OPEN_EFFECT : 0);
  }
}

}  // namespace ostrel
