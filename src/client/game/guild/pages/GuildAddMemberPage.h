/*
 * Declares the result row and the page around it. The page owns the list and reaches the window's
 * nodes through the view, so it must not outlive that view.
 */
#pragma once

// The add-member page: a search for players by name and an invite button on each player found.

#include <memory>
#include <optional>

#include "client/game/guild/GuildView.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/GuildMessages.h"

namespace ostrel {

class EditBox;

class GuildSearchMemberItem : public RenderOf<InvitablePlayer> {
 public:
  void OnClickAdd();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  // Empty, so selecting a row draws no effect; a row acts through its button.
  void CreateSelectEffect() override {}
};

class GuildAddMemberPage : public GuildPagePart {
 public:
  explicit GuildAddMemberPage(GuildView& view);

  void InitAddMemberView();
  void OnFlushAddMemberView() { ShowSearchList(); }
  void DeleteAddMemberView();
  void CreateSearchMemberList();
  void ShowSearchList();
  void OnClickSearchMember();
  EditBox* GetNameEdit() const { return name_edit_.get(); }

 private:
  GuildView& view_;
  std::optional<ListOf<GuildSearchMemberItem>> search_list_;
  // Empty until init creates it; GetNameEdit returns null until then.
  std::shared_ptr<EditBox> name_edit_;
};

}  // namespace ostrel
