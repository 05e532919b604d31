/*
 * Takes a typed name through a question to a request. The confirm button runs the subclass's
 * OnConfirmRenameHandler, which reads the box, words the question and passes both to AskAndClose;
 * OK in the alert then calls the subclass's SendRenameHandler. RoleRename can refuse the name
 * before asking, while RoleTrace asks straight away.
 */
#include "client/game/role/rename/RoleNameDialogs.h"

#include "client/config/ChatFilter.h"
#include "client/config/Language.h"
#include "client/game/common/NameInput.h"
#include "client/game/role/rename/RoleRenameRules.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Markup.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

// The older dialogs' layout root; the module's other root is the live rename window's.
constexpr char LAYOUT_ROOT[] = "layout_role_rename";
constexpr std::string_view NAME_BOX = "edit_input_4_4";

}  // namespace

RoleNameDialog::RoleNameDialog() {
  config_tab = {{"rename_ui_cfg", LAYOUT_ROOT}};
  is_modal = true;
}

RoleNameDialog::~RoleNameDialog() = default;

void RoleNameDialog::LoadCallBack(int, int loaded_times) {
  // Later loads stop here, so the listeners and the bindings of OnLoaded are made once.
  if (loaded_times > 1) return;
  ui.Edit(NAME_BOX).addEditBoxEventListener(
      [](EditBoxEvent event, EditBox& box) { ExamineEditNameNum(box, NAME_LIMIT, event); });
  ui.OnClick("btn_rename_confirm", [this] { OnConfirmRenameHandler(); });
  ui.OnClick("btn_rename_cancel", [this] { OnCancelRenameHandler(); });
  OnLoaded();
}

void RoleNameDialog::OnCancelRenameHandler() {
  if (IsOpen()) ui.Edit(NAME_BOX).setText("");
  Close();
}

std::string RoleNameDialog::TypedName() {
  return IsOpen() ? ui.Edit(NAME_BOX).getText() : std::string();
}

void RoleNameDialog::AskAndClose(std::string text, std::string name) {
  // One alert is created on first use and then reused, with its text and answer replaced for each
  // question.
  if (!alert_window_) alert_window_ = NewView<Alert>();
  alert_window_->SetLableString(std::move(text));
  // The answer holds its own name because the box is emptied below, before the player presses OK.
  alert_window_->SetOkFunc([this, name = std::move(name)] { SendRenameHandler(name); });
  alert_window_->Open();
  ui.Edit(NAME_BOX).setText("");
  Close();
}

void RoleRename::OnConfirmRenameHandler() {
  std::string name = TypedName();
  // Returning before AskAndClose keeps the dialog open with the typed text, so the player can
  // correct it.
  if (const auto refusal = RoleRenameRules::Refusal(name, ChatFilter::Instance)) {
    SysMsgCtrl::ErrorRemind(Language::Text(refusal->first, refusal->second), /*force=*/true);
    return;
  }
  // The question is written before the name moves into the answer: arguments are read in no set order.
  std::string question = RoleRenameRules::RenameConfirmText(RichTextUtil::Escape(name));
  AskAndClose(std::move(question), std::move(name));
}

void RoleRename::SendRenameHandler(const std::string& name) {
  // The 1 equals RoleRenameRules::ROLE_RENAME; another kind would be logged instead of sent.
  RoleRenameRules::SendRoleResetName(name, 1);
}

void RoleTrace::OnLoaded() {
  ui.OnClick("btn_windows_close", [this] { Close(); });
  ui.Text("label_rename").setString(Language::Text("Role", "TraceTxt"));
}

void RoleTrace::OnConfirmRenameHandler() {
  std::string name = TypedName();
  std::string question = RoleRenameRules::TraceConfirmText(RichTextUtil::Escape(name));
  AskAndClose(std::move(question), std::move(name));
}

void RoleTrace::SendRenameHandler(const std::string& name) {
  RoleRenameRules::SendSeekRoleWhere(name);
}

}  // namespace ostrel
