#include "client/game/office/AchieveOfficePage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/office/OfficePosCtrl.h"
#include "client/game/shop/ShopCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/ShopPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ATTR_INTERVAL = 5;
constexpr double ATTR_FONT_SIZE = 16;

OfficePosData* Store() {
  return OfficePosData::Instance;
}

void SendOfficeReq(int op_type) {
  if (OfficePosCtrl::Instance != nullptr) OfficePosCtrl::Instance->SendOfficeReq(op_type);
}

int RoleProf() {
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
  return prof > 0 ? prof : 1;
}

std::vector<AttrRow> Rows(const std::vector<AttrBonus>& attrs) {
  return RoleData::FormatRoleAttrStr(attrs);
}

}  // namespace

void OfficeAttrRender::OnFlush() {
  const AttrRow* row = Data();
  if (row == nullptr) return;
  RichTextUtil::ParseRichText(
      ui.Rich("rich_office_attr"),
      row->type_str + "：  {wordcolor;fff7d8;" + RichTextUtil::Escape(row->value_str) + "}", ATTR_FONT_SIZE);
}

AchieveOfficePage::AchieveOfficePage(XuiBaseView& host) : host_(host) {}

AchieveOfficePage::~AchieveOfficePage() = default;

void AchieveOfficePage::InitOffice() {
  UiNodes& ui = host_.ui;
  ui.OnClick("btn_office_up", [] { SendOfficeReq(OfficePosCtrl::OP_UPGRADE); });
  ui.OnClick("btn_office_shuoming", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("Achieve", "Detail"),
                                    Language::Text("Achieve", "TipsTitle"));
  });
  ui.OnClick("btn_zs_exchange", [this] { OnClickExchange(); });
  ui.OnClick("btn_buy_xiuwei_1", [this] { OnClickBuy(BUY_ITEMS[0]); });
  ui.OnClick("btn_buy_xiuwei_2", [this] { OnClickBuy(BUY_ITEMS[1]); });
  FlushOffice();
}

void AchieveOfficePage::CreateParts() {
  if (cur_list_) return;
  UiNodes& ui = host_.ui;
  XLayout& page = ui.Layout("layout_office");
  for (auto [list, placeholder] :
       {std::pair{&cur_list_, "ph_cur_office_list"}, {&next_list_, "ph_next_office_list"}}) {
    list->emplace();
    page.addChild((*list)->CreateView(ui.Ph(placeholder), {.ui_config = ui.Ph("ph_office_attr")}));
    (*list)->SetItemsInterval(ATTR_INTERVAL);
    (*list)->SetJumpDirection(ListView::Top);
  }
  for (size_t k = 0; k < cells_.size(); ++k) {
    const UiConfig place = ui.Ph("ph_xiuwei_cell_" + std::to_string(k + 1));
    cells_[k].emplace();
    cells_[k]->SetPosition(place->x, place->y);
    page.addChild(cells_[k]->GetView());
  }
}

void AchieveOfficePage::FlushOffice() {
  if (Store() == nullptr || !host_.ui.Has("layout_office")) return;
  CreateParts();
  const int level = std::max(0, OfficePosData::GetNowLevel());
  FlushProgress(level, OfficePosData::GetExploitValue());
  FlushOffices(level);
  FlushExchange();
}

void AchieveOfficePage::FlushProgress(int level, int64_t value) {
  UiNodes& ui = host_.ui;
  const ExploitRow* next = Store()->GetExploitRow(level + 1);
  if (next != nullptr) {
    ui.Text("txt_percent").setString(std::to_string(value) + " / " + std::to_string(next->cost));
    ui.Button("btn_office_up").setVisible(true);
    ui.Progress("prog9_cl").setPercent(next->cost > 0 ? static_cast<double>(value) * 100 / next->cost : 100);
  } else {
    ui.Text("txt_percent").setString(std::to_string(value) + " / max");
    ui.Button("btn_office_up").setVisible(false);
    ui.Progress("prog9_cl").setPercent(100);
  }
}

void AchieveOfficePage::FlushOffices(int level) {
  UiNodes& ui = host_.ui;
  const int prof = RoleProf();
  const auto attrs_of = [prof](const ExploitRow* row) -> const std::vector<AttrBonus>* {
    if (row == nullptr) return nullptr;
    const auto found = row->attr.find(prof);
    return found != row->attr.end() ? &found->second : nullptr;
  };
  if (level == 0) {
    const std::vector<AttrBonus>* first = attrs_of(Store()->GetExploitRow(1));
    cur_list_->SetDataList(first != nullptr ? Rows(RoleData::SetZeroAttrList(*first))
                                            : std::vector<AttrRow>{});
    ui.Text("lbl_curOffice1").setString("无");
  } else if (const ExploitRow* row = Store()->GetExploitRow(level); const auto* attrs = attrs_of(row)) {
    cur_list_->SetDataList(Rows(*attrs));
    ui.Text("lbl_curOffice1").setString(row->titleName);
  } else {
    cur_list_->SetDataList(std::vector<AttrRow>{});
  }
  const ExploitRow* next = Store()->GetExploitRow(level + 1);
  if (const auto* attrs = attrs_of(next)) {
    next_list_->SetDataList(Rows(*attrs));
    ui.Text("lbl_curOffice2").setString(next->titleName);
  } else {
    next_list_->SetDataList(std::vector<AttrRow>{});
    ui.Text("lbl_curOffice2").setString("无");
  }
}

void AchieveOfficePage::FlushExchange() {
  UiNodes& ui = host_.ui;
  const auto role_level = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  const ExploitExchangeRow* band = Store()->GetExchangeCfg(role_level);
  ui.Text("lbl_zhuan_exp").setString(std::to_string(band != nullptr ? band->consumeExp : 0));
  ui.Text("lbl_zhuan_soul").setString(std::to_string(band != nullptr ? band->addExploit : 0));
  const std::optional<int> left = Store()->GetHasTimes();
  ui.Text("lbl_remain_count").setString(left ? std::to_string(*left) : "-");
  std::array<const ItemConfigRecord*, 2> configs{};
  for (size_t k = 0; k < configs.size(); ++k) {
    configs[k] = ItemPort::Get().GetItemConfig(BUY_ITEMS[k]);
    if (configs[k] == nullptr) return;
  }
  for (size_t k = 0; k < configs.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    cells_[k]->SetData(CellItem{.item_id = BUY_ITEMS[k], .num = 1, .is_bind = false});
    ui.Text("lbl_xiuweidan_" + number).setString(configs[k]->name);
    const std::optional<ShopItemRow> offer = ShopPort::Get().GetItemPriceCfg(BUY_ITEMS[k]);
    const int price = offer && !offer->price.empty() ? offer->price.front().price : 0;
    ui.Text("lbl_xiuweidan_cost_" + number).setString(std::to_string(price));
  }
}

void AchieveOfficePage::OnClickExchange() {
  if (Store() == nullptr) return;
  const auto role_level = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  const ExploitExchangeRow* band = Store()->GetExchangeCfg(role_level);
  const uint64_t exp = RoleData::Instance != nullptr ? RoleData::Instance->GetExp() : 0;
  if (band != nullptr && band->consumeExp > 0 && exp < static_cast<uint64_t>(band->consumeExp)) {
    if (!alert_) {
      alert_ = NewView<Alert>(Alert::Options{.text = Language::Text("Role", "ZsExchangeConfirm"),
                                             .ok_func = [] { SendOfficeReq(OfficePosCtrl::OP_EXCHANGE); }});
    }
    alert_->Open();
    return;
  }
  SendOfficeReq(OfficePosCtrl::OP_EXCHANGE);
}

void AchieveOfficePage::OnClickBuy(int item_id) {
  const std::optional<ShopItemRow> offer = ShopPort::Get().GetItemPriceCfg(item_id);
  if (!offer) return;
  ShopCtrl::BuyItemFromStore(offer->id, 1, item_id, 1);
}

void AchieveOfficePage::ReleaseOffice() {
  cur_list_.reset();
  next_list_.reset();
  for (auto& cell : cells_) cell.reset();
  alert_.reset();
}

}  // namespace ostrel
