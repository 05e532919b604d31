#pragma once

// The guild window's info page: the guild's name, level, funds, members and the player's position, the notice
// with its editor for the leader and the assistant leader, the funds still missing for the next level, and
// the buttons that dissolve, leave or upgrade the guild or lead to the depot and member pages.

#include <memory>
#include <string>

#include "client/game/guild/GuildView.h"
#include "client/gameui/widgets/ProgressBar.h"

namespace ostrel {

class EditBox;
enum class EditBoxEvent;

class GuildInfoPage : public GuildPagePart {
 public:
  static constexpr int PUBLISH_WORD_SIZE = 360;  // UTF-8 characters.

  // The page's buttons by index.
  enum Btn { OPEN_DONATE = 1, DESTROY = 2, EXIT = 3, UPGRADE = 4, SET_LEADER = 5 };

  explicit GuildInfoPage(GuildView& view);

  void InitInfoView();
  void OnFlushInfoView();
  void DeleteInfoView();
  void OnClickBtn(int index);
  void OnClickEditAffiche();
  void OnEditEvent(EditBoxEvent type, EditBox& sender);

  const std::string& GetRealAfficheText() const { return real_affiche_text_; }
  EditBox* GetAfficheEdit() const { return affiche_edit_.get(); }
  ProgressBar* GetProgressBar() const { return progressbar_.get(); }

 private:
  void CreateEditBox();
  void FlushButtons(bool can_edit, int position);
  void FlushUpgrade(int bankroll, int level);

  GuildView& view_;
  std::string real_affiche_text_;
  std::shared_ptr<EditBox> affiche_edit_;
  bool is_changed_ = false;
  std::string old_str_;
  std::unique_ptr<ProgressBar> progressbar_;
};

}  // namespace ostrel
