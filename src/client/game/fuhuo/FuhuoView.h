#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/fuhuo/FuhuoTables.h"
#include "client/gameui/XuiBaseView.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/base/Subscription.h"

namespace ostrel {

enum class FuhuoViewType { NormalFuhuo = 1, WarfareFuhuo = 2, CampWarFuhuo = 3 };

// The revive window: who killed the role and the seconds until the server revives it by itself, a revive at
// the revive point (left) and one in place (right), paid with revive items, gold for the missing ones, or a
// free revive. The window only asks; it stays open until the role's health comes back.
class FuhuoView : public XuiBaseView {
 public:
  static constexpr double FONTSIZE = 20;
  static constexpr int FUHUO_ITEM = 989;
  static constexpr double ITEM_FONTSIZE = 16;

  explicit FuhuoView(FuhuoTables tables = {});

  // The revive information of a death, kept until the window closes.
  void SetInfo(std::string killer_name, int auto_fuhuo_time, int free_fuhuo_count, FuhuoViewType type);
  void SetKillerName(std::string name) { killer_name_ = std::move(name); }

  // Sends the override when one is set, else `fuhuo_type`.
  void OnClickFuhuoBtn(REALIVE_TYPE fuhuo_type);
  void FuhuoCallback() { Close(); }

  const std::string& GetKillerName() const { return killer_name_; }
  int GetAutoFuhuoTime() const { return auto_fuhuo_time_; }
  int GetFreeFuhuoCount() const { return free_fuhuo_count_; }
  FuhuoViewType GetFuhuoType() const { return fuhuo_type_; }
  std::optional<REALIVE_TYPE> GetChangeFuhuoType() const { return change_fuhuo_type_; }
  bool IsCountingDown() const { return fuhuo_timer_.IsActive(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

  // A variant of the window on another root of the revive layout, under another name (or none).
  FuhuoView(std::string_view view_name, std::string_view layout_root, FuhuoTables tables);
  // Shows the seconds left; called on the first refresh with seconds left and on every tick down to 0.
  virtual void ShowCountdownText();
  void FlushCountdown();

 private:
  void FlushType();
  void FlushItemLine();

  FuhuoTables tables_;
  std::string killer_name_;
  int auto_fuhuo_time_ = 0;
  int free_fuhuo_count_ = 0;
  Subscription fuhuo_timer_;
  FuhuoViewType fuhuo_type_ = FuhuoViewType::NormalFuhuo;
  std::optional<REALIVE_TYPE> change_fuhuo_type_;
  std::vector<Subscription> item_subscriptions_;  // The bag and the revive item's configuration.
};

}  // namespace ostrel
