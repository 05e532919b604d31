/*
 * Shows the society blacklist as rows that can be ticked, and sends a removal request for each
 * ticked row. The window copies the list from the shared society data whenever it is shown or
 * flushed, and each row draws itself from its own entry. Ticks live only in the rows, so refilling
 * the list drops them. Adding a player is left to a second window that this one owns and opens.
 */
#include "client/game/chat/view/BlacklistView.h"

#include "client/game/chat/view/AddBlacklistView.h"
#include "client/game/common/Colors.h"
#include "client/game/common/GameEnum.h"
#include "client/game/role/RoleData.h"
#include "client/game/society/SocietyData.h"
#include "client/ports/SocietyPort.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {

// Rows.

void BlacklistRender::CreateChild() {
  // The base builds the row's nodes first; the placeholder, the view and the tick box used below
  // come from it.
  RenderOf::CreateChild();
  head_ = std::make_shared<RoleHeadCell>();
  if (const UiConfig place = ui.FindPh("ph_head")) head_->SetPosition(place->x, place->y);
  head_->GetView()->setScale(HEAD_SCALE);
  GetView()->addChild(head_->GetView());
  if (ui.Has("btn_tick")) ui.OnClick("btn_tick", [this] { FlipChosen(); });
}

void BlacklistRender::FlipChosen() {
  is_chosen_ = !is_chosen_;
  if (ui.Has("img_tick")) ui.Image("img_tick").setVisible(is_chosen_);
}

void BlacklistRender::OnFlush() {
  // A tick must not pass to whichever player the refreshed row shows next.
  is_chosen_ = false;
  if (ui.Has("img_tick")) ui.Image("img_tick").setVisible(false);
  if (ui.Has("img9_bg")) ui.Image("img9_bg").setVisible(GetIndex() % 2 == 1);
  const RelationEntry* row = Data();
  head_->SetVisible(row != nullptr);
  // A row without an entry hides its head and blanks its texts, so nothing of an earlier player
  // stays visible.
  if (row == nullptr) {
    for (const auto node : {"lbl_name", "lbl_level", "lbl_prof"}) ui.Text(node).setString("");
    return;
  }
  head_->SetRoleInfo(static_cast<uint32_t>(row->role_id), row->name, row->prof,
                     row->is_online == SOCIETY_ONLINE, row->sex);
  // A sex without a colour of its own gets the female one. That fallback is dereferenced on every
  // call, so the table must always hold it.
  const SexColor sex = SEX_COLOR[row->sex].value_or(*SEX_COLOR[GameEnum::FEMALE]);
  ui.Text("lbl_name").setString(row->name);
  ui.Text("lbl_name").setColor(sex.color);
  ui.Text("lbl_level").setString(RoleData::GetLevelString(row->level));
  ui.Text("lbl_prof").setString(RoleData::GetProfNameByType(row->prof));
  ui.Text("lbl_prof").setColor(PROF_COLOR3B[row->prof].value_or(COLOR3B::WHITE));
}

// Window.

BlacklistView::BlacklistView() : XuiBaseView("BlacklistView"), add_view_(NewView<AddBlacklistView>()) {
  texture_path_list = {"res/xui/chat.png"};
  config_tab = {{"chat_ui_cfg", "layout_blacklist_root"}};
  is_modal = true;
  open_mode = OpenMode::OpenOnly;
}

// Defined here because the header only forward-declares AddBlacklistView, and the unique_ptr needs
// the full type to delete it.
BlacklistView::~BlacklistView() = default;

void BlacklistView::BindClick(const UiNodes& ui, std::string_view name, std::function<void()> handler) {
  if (!handler) {
    Log("绑定单击事件为空");
    return;
  }
  if (ui.Has(name)) ui.OnClick(name, std::move(handler));
}

void BlacklistView::LoadCallBack(int, int loaded_times) {
  // Without the list's placeholder nothing is set up, the buttons included, and list_ stays empty;
  // the other methods check for that.
  if (loaded_times != 1 || !ui.FindPh("ph_blacklist")) return;
  list_.emplace().CreateViewInBox(ui.Ph("ph_blacklist"), {.ui_config = ui.FindPh("ph_blacklist_item")});
  GetRootNode()->addChild(list_->GetView());
  BindClick(ui, "btn_add_black", [this] { add_view_->Open(); });
  BindClick(ui, "btn_remove_black", [this] { RemoveChosen(); });
  BindClick(ui, "btn_close_black", [this] { Close(); });
}

void BlacklistView::ShowIndexCallBack(int) {
  FillList();
}

void BlacklistView::OnFlush(const FlushParams&, int) {
  FillList();
}

void BlacklistView::FillList() {
  if (!list_) return;
  std::vector<RelationEntry> rows;
  if (SocietyData::Instance != nullptr)
    rows = SocietyData::Instance->GetRelationshipList(SOCIETY_RELATION_TYPE::BLACKLIST);
  list_->SetDataList(rows);
  list_->JumpToTop();
}

void BlacklistView::RemoveChosen() {
  if (!list_) return;
  // One request goes out per ticked row. Nothing is taken off the shown list here; the rows change
  // at the next fill.
  for (BlacklistRender* row : list_->GetAllItems()) {
    const RelationEntry* entry = row->Data();
    if (!row->IsChosen() || entry == nullptr) continue;
    SocietyPort::Get().AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE::DEL, SOCIETY_RELATION_TYPE::BLACKLIST,
                                              static_cast<int32_t>(entry->role_id), entry->name);
  }
}

}  // namespace ostrel
