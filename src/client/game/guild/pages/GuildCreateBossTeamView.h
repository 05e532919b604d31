#pragma once

// The guild boss's team window: the create view while the guild has no boss team, otherwise the list of its
// teams, each with a join button; create, quick match and join go to the server.

#include <memory>
#include <optional>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"

namespace ostrel {

class XRichText;

// One boss team: its captain and member count, and a join button for the team shown at the tap.
class BossTeamInfoListRender : public RenderOf<GuildBossTeam> {
 public:
  static constexpr double FONT_SIZE = 18;
  BossTeamInfoListRender(double width, double height) : width_(width), height_(height) {}
  XRichText* GetText() const { return text_.get(); }
  void OnClickJoin();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  double width_;
  double height_;
  std::shared_ptr<XRichText> text_;
};

class GuildCreateBossTeamView : public XuiBaseView {
 public:
  static constexpr std::string_view UPDATE_CREATE_TEAM = "update_create_team";
  static constexpr std::string_view UPDATE_ALREADY_HAVE_TEAM = "update_already_have_team";

  GuildCreateBossTeamView();
  void OnOperatorBossTeam(GuildBossAskType type);
  ListOf<BossTeamInfoListRender>* GetTeamList() { return team_list_ ? &*team_list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override { team_list_.reset(); }

 private:
  std::optional<ListOf<BossTeamInfoListRender>> team_list_;
};

}  // namespace ostrel
