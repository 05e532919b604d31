/*
 * Turns a typed name and a rename card's series into a rename request. Showing a tab sets
 * cur_index_, which picks the texts, and a refresh under OPEN_KEY stores the card in
 * used_item_series_. The OK button then reads the edit box and, for a role rename, hands card and
 * name to OtherCtrl. The cancel button and the back key share one path that empties the box and
 * closes the window.
 */
#include "client/game/other/RenameView.h"

#include "client/config/Language.h"
#include "client/game/common/NameInput.h"
#include "client/game/common/ViewName.h"
#include "client/game/other/OtherCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/NoticePort.h"

namespace ostrel {
namespace {

constexpr double INPUT_FONT_SIZE = 24;
constexpr double TEXT_FONT_SIZE = 18;
constexpr int NAME_LIMIT = 24;

}  // namespace

RenameView::RenameView() : XuiBaseView(ViewName::RenameView), cur_index_(OtherCtrl::RoleRenameType) {
  config_tab = {{"rename_ui_cfg", "layout_rename"}};
  is_modal = true;
  way_out_buttons = {"btn_cancel"};
}

void RenameView::LoadCallBack(int, int loaded_times) {
  // Later loads skip the setup, so the listener and the button handlers are attached once.
  if (loaded_times > 1) return;
  EditBox& input = ui.Edit("edit_name");
  input.setFontSize(INPUT_FONT_SIZE);
  input.setFontColor(COLOR3B::COLOR_FFF7D8);
  input.addEditBoxEventListener(
      [](EditBoxEvent event, EditBox& box) { ExamineEditNameNum(box, NAME_LIMIT, event); });
  XUI::RichTextSetCenter(ui.Rich("rich_title"));
  ui.OnClick("btn_OK", [this] { OnClickOK(); });
  ui.OnClick("btn_cancel", [this] { OnClickCancel(); });
}

void RenameView::ShowIndexCallBack(int index) {
  // OnClickOK decides by this index, so it is stored together with the texts shown for it. A
  // missing language entry gives an empty text.
  cur_index_ = index;
  RichTextUtil::ParseRichText(ui.Rich("rich_dialog"),
                              Language::Find("Rename", "RenameDialog", index).value_or(""), TEXT_FONT_SIZE);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_title"), Language::Find("Rename", "RenameItemTitle", index).value_or(""), TEXT_FONT_SIZE);
  // The kind's text is the empty input's hint: kept as its text, the player's typing would be appended to it.
  EditBox& input = ui.Edit("edit_name");
  input.setText("");
  input.setPlaceHolder(Language::Find("Rename", "InputRename", index).value_or(""));
}

void RenameView::OnFlush(const FlushParams& param_list, int) {
  // A refresh without the series leaves the stored card as it is.
  if (const Identity* series = param_list[OPEN_KEY].Find(ITEM_SERIES)) used_item_series_ = *series;
}

void RenameView::ReleaseCallBack() {
  cur_index_ = OtherCtrl::RoleRenameType;
}

void RenameView::OnClickOK() {
  // Until a refresh has named a card the click does nothing, not even the empty-name notice.
  if (!used_item_series_) return;
  const std::string& name = ui.Edit("edit_name").getText();
  if (name.empty()) {
    NoticePort::Get().ShowErrorRemind(Language::Text("Login", "EditName"), /*force=*/true);
  } else if (cur_index_ == OtherCtrl::RoleRenameType) {
    OtherCtrl::RenameReq(*used_item_series_, name);
  }
}

void RenameView::OnCloseHandler() {
  OnClickCancel();
}

void RenameView::OnClickCancel() {
  ui.Edit("edit_name").setText("");
  Close();
}

}  // namespace ostrel
