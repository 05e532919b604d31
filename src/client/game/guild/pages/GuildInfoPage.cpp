/*
 * Shows the guild's state and lets those with the right to do so edit its notice. A flush copies
 * the guild info from GuildData into the widgets, decides which buttons show and compares the
 * funds with the cost of the next level. The notice passes between a label and an edit box laid
 * over it, while real_affiche_text_ holds the text that the confirm button sends. The other
 * buttons go through OnClickBtn, which sends a request, asks for confirmation or opens another
 * guild page.
 */
#include "client/game/guild/pages/GuildInfoPage.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "engine/base/Utf8.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double EDIT_FONT_SIZE = 24;
constexpr double EDIT_PLACEHOLDER_FONT_SIZE = 10;
constexpr double EDIT_WIDTH_MARGIN = 10;
constexpr int EDIT_ZORDER = 10;

constexpr std::pair<const char*, int> BUTTONS[] = {{"btn_open_donate", GuildInfoPage::OPEN_DONATE},
                                                   {"btn_destroy", GuildInfoPage::DESTROY},
                                                   {"btn_exit", GuildInfoPage::EXIT},
                                                   {"btn_upgrade", GuildInfoPage::UPGRADE},
                                                   {"btn_set_leader", GuildInfoPage::SET_LEADER}};

std::string GuildText(std::string_view key) {
  return Language::Text("Guild", key);
}

void OpenGuildPage(int page) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Guild, page);
}

}  // namespace

GuildInfoPage::GuildInfoPage(GuildView& view) : view_(view) {
  view_.AddPageHooks(TabIndex::guild_info, {.init = {[this] { InitInfoView(); }},
                                            .flush = {[this](const FlushParams&) { OnFlushInfoView(); }},
                                            .release = [this] { DeleteInfoView(); }});
}

void GuildInfoPage::InitInfoView() {
  real_affiche_text_.clear();
  CreateEditBox();
  if (XLoadingBar* bar = view_.ui.Find<XLoadingBar>("prog9_guild_exp")) {
    progressbar_ = std::make_unique<ProgressBar>();
    progressbar_->SetView(*bar);
    progressbar_->SetPercent(0, false);
  }
  view_.ui.OnClick("btn_affiche_confirm", [this] { OnClickEditAffiche(); });
  for (const auto& [name, index] : BUTTONS) {
    // The index is copied into the handler, since the click comes long after the loop's variables
    // are gone.
    view_.ui.OnClick(name, [this, index = index] { OnClickBtn(index); });
  }
}

void GuildInfoPage::CreateEditBox() {
  // The box is made once and kept until DeleteInfoView; without its placeholder or the page's
  // layout the notice can be read but not edited.
  if (affiche_edit_) return;
  const UiConfig area = view_.ui.FindPh("ph_affiche_edit");
  XLayout* page = view_.ui.Find<XLayout>("layout_guild_info");
  if (!area || page == nullptr) return;
  affiche_edit_ = EditBox::create({area->w, area->h}, "");
  if (!affiche_edit_) return;
  affiche_edit_->setFontSize(EDIT_FONT_SIZE);
  affiche_edit_->setPlaceholderFontSize(EDIT_PLACEHOLDER_FONT_SIZE);
  affiche_edit_->setMaxLength(static_cast<int>(area->w - EDIT_WIDTH_MARGIN));
  affiche_edit_->setPosition({area->x, area->y});
  affiche_edit_->addEditBoxEventListener(view_.ui.GetLifetime().Guard(
      [this](EditBoxEvent type, EditBox& sender) { OnEditEvent(type, sender); }));
  page->addChild(affiche_edit_, EDIT_ZORDER);
  is_changed_ = false;
  old_str_.clear();
}

void GuildInfoPage::DeleteInfoView() {
  real_affiche_text_.clear();
  affiche_edit_.reset();
  progressbar_.reset();
}

void GuildInfoPage::OnFlushInfoView() {
  if (GuildData::Instance == nullptr) return;
  const GuildInfo& info = GuildData::Instance->GetGuildInfo();
  const bool can_edit = GuildData::IsCanEditAffiche();
  std::string shown = info.private_affiche;
  if (shown.empty()) {
    // An empty notice shows a hint with the length limit to those who may edit, and a plain
    // "nothing" text to the others.
    shown =
        can_edit ? Language::Format("Guild", "InputGuildAffiche", PUBLISH_WORD_SIZE) : GuildText("Nothing");
  }
  // Only who may write the notice has the box to write it in, over the notice.
  if (affiche_edit_) {
    affiche_edit_->setEnabled(can_edit);
    affiche_edit_->setVisible(can_edit);
  }
  // This takes the server's notice and not the text shown, so the hint for an empty notice doesn't
  // get in here.
  real_affiche_text_ = info.private_affiche;
  view_.ui.Text("label_guild_affiche_text").setString(shown);
  FlushButtons(can_edit, info.self_position);

  view_.ui.Text("label_guild_name").setString(info.guild_name);
  view_.ui.Text("label_guild_bankroll").setString(std::to_string(info.guild_bankroll));
  view_.ui.Text("label_guild_members")
      .setString(std::to_string(info.cur_member_num) + "/" + std::to_string(info.max_member_num));
  view_.ui.Text("label_guild_level").setString(std::to_string(info.cur_guild_level));
  view_.ui.Text("label_guild_position").setString(GuildData::GetGuildPosition(info.self_position));
  FlushUpgrade(info.guild_bankroll, info.cur_guild_level);
}

// The leader sees the dissolve and hand-over buttons in place of the leave button. The upgrade and
// confirm buttons follow the right to edit the notice.
void GuildInfoPage::FlushButtons(bool can_edit, int position) {
  const bool is_leader = position == SOCIAL_MASK_DEF::GUILD_LEADER;
  view_.ui.Button("btn_destroy").setVisible(is_leader);
  view_.ui.Button("btn_set_leader").setVisible(is_leader);
  XButton& exit = view_.ui.Button("btn_exit");
  XButton& upgrade = view_.ui.Button("btn_upgrade");
  exit.setVisible(!is_leader);
  upgrade.setVisible(can_edit);
  view_.ui.Button("btn_affiche_confirm").setVisible(can_edit);
  // The leave button takes the upgrade button's place unless both show, then it moves aside.
  const UiConfig upgrade_place = view_.ui.FindPh("ph_btn_upgrade");
  const UiConfig aside_place = view_.ui.FindPh("ph_btn_exit_aside");
  // The leave button moves aside for an editor who isn't the leader; for an ordinary member the
  // upgrade button is hidden and its place is free. If the chosen placeholder is missing, the
  // button stays where it is.
  const UiConfig& place = (can_edit && !is_leader) ? aside_place : upgrade_place;
  if (place) exit.setPosition({place->x, place->y});
}

// With a cost of 1000 and funds of 250, the missing amount reads 750, the progress 250/1000 and
// the bar 25 percent. Funds above the cost give 0 missing and a full bar, and the button is
// enabled once the funds reach the cost.
void GuildInfoPage::FlushUpgrade(int bankroll, int level) {
  const int need = GuildData::GetGuildUpgradeCoin(level);
  XButton& upgrade = view_.ui.Button("btn_upgrade");
  // No positive cost means there is no level to buy, so the button is disabled. The return also
  // keeps the division below from a zero divisor.
  if (need <= 0) {
    upgrade.setEnabled(false);
    return;
  }
  view_.ui.Text("label_guild_need_bankroll").setString(std::to_string(std::max(need - bankroll, 0)));
  view_.ui.Text("label_guild_exp_progress").setString(std::to_string(bankroll) + "/" + std::to_string(need));
  if (progressbar_) {
    // The cast comes before the division, since whole numbers would give 0 for any funds below the
    // cost.
    progressbar_->SetPercent(std::min(static_cast<double>(bankroll) / need * 100.0, 100.0), false);
  }
  upgrade.setEnabled(need <= bankroll);
}

// Editing moves the notice from the label into the box and back. BEGAN saves the label's text and
// blanks the label, so that the two don't show over each other; ENDED puts a text back into the
// label and empties the box.
void GuildInfoPage::OnEditEvent(EditBoxEvent type, EditBox& sender) {
  XText& label = view_.ui.Text("label_guild_affiche_text");
  if (type == EditBoxEvent::BEGAN) {
    is_changed_ = false;
    old_str_ = label.getString();
    label.setString("");
    sender.setText(old_str_);
  } else if (type == EditBoxEvent::CHANGED) {
    is_changed_ = true;
    // The limit counts characters, not bytes: 360 Chinese characters take 1080 bytes in UTF-8 and
    // still pass, while a 361st is cut off with a message. Cutting by characters never splits one
    // in the middle.
    if (Utf8Length(sender.getText()) > static_cast<size_t>(PUBLISH_WORD_SIZE)) {
      SysMsgCtrl::ErrorRemind(GuildText("ContentToLong"));
      sender.setText(std::string(Utf8Prefix(sender.getText(), PUBLISH_WORD_SIZE)));
    }
  } else if (type == EditBoxEvent::ENDED) {
    if (is_changed_) {
      label.setString(sender.getText());
      // The edit is kept here until the confirm button sends it; ending the edit sends nothing by
      // itself.
      real_affiche_text_ = sender.getText();
    } else {
      // Nothing was typed, so the saved text returns to the label and the text to be sent is left
      // alone.
      label.setString(old_str_);
    }
    sender.setText("");
  }
}

void GuildInfoPage::OnClickEditAffiche() {
  GuildCtrl::SetGuildAffiche(1, real_affiche_text_);
}

void GuildInfoPage::OnClickBtn(int index) {
  switch (index) {
    case OPEN_DONATE:
      return OpenGuildPage(TabIndex::guild_storage);
    case DESTROY: {
      view_.ShowAlert(GuildText("DelGuildAlert1"));
      Alert* alert = view_.GetAlert();
      // Dissolving the guild takes two confirmations in one alert. The first OK swaps in the
      // second question and a new handler, and returns false; the second OK sends the request.
      alert->SetOkFunc([alert]() -> bool {
        alert->SetLableString(GuildText("DelGuildAlert2"));
        alert->SetOkFunc([] { GuildCtrl::DeleteGuildReq(); });
        return false;
      });
      return;
    }
    case EXIT:
      return view_.ShowAlert(Language::Format("Guild", "LeaveGuildAlert", GuildData::GetGuildLeaveCD()),
                             [] { GuildCtrl::LeaveGuild(); });
    case UPGRADE:
      return GuildCtrl::UpgradeGuildReq();
    case SET_LEADER:
      return OpenGuildPage(TabIndex::guild_member);
    default:
      return;
  }
}

}  // namespace ostrel
