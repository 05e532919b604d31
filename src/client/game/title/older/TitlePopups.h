#pragma once

// The popups of the older title operations: one that offers to wear a title just gained, and one that shows
// a head title's details. Modal, closed by a touch anywhere outside; they have no view name.

#include <memory>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class Json;
class Title;

// A row of the head-title tables as the tip shows it.
struct HeadTitleRow {
  int titleType = 0;  // Indexes the kind names.
  int titleId = 0;
  std::string desc;  // Rich text; each "$value$" takes the next parameter.
  int paramType = 0;
  std::vector<double> params;  // param1, param2 ... in order, up to the first one missing.
  std::vector<AttrBonus> staitcAttrs;

  // A row of the tables; the attribute rows that are not objects are left out.
  static HeadTitleRow Read(const Json& row);
};

class TitleNewView : public XuiBaseView {
 public:
  TitleNewView();
  ~TitleNewView() override;

  void SetDataOpen(int title_id);
  int GetTitleId() const { return title_id_; }
  // The wear button: the title goes beside what is worn, then the popup closes.
  void Enter();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  int title_id_ = 0;
  std::unique_ptr<Title> title_;
};

class TitleTipsView : public XuiBaseView {
 public:
  static constexpr double WIDTH = 376;

  TitleTipsView();
  ~TitleTipsView() override;

  void SetDataOpen(HeadTitleRow row);
  // Sizes the popup to its two texts' heights.
  void UpdateHeight();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  HeadTitleRow row_;
  std::unique_ptr<Title> title_;
};

}  // namespace ostrel
