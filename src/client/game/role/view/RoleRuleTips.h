#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class XRichText;

// The lines of a whole-body bonus tip, in the rich-text markup: the tier reached with its attributes, the
// next tier with the pieces that qualify for it, and the next tier's attributes. Nothing for an unknown tip.
std::vector<std::string> BuildRuleTipLines(int tip);

// The window that explains one whole-body bonus; its page is the tip number. A tap anywhere closes it.
class RoleRuleTipsView : public XuiBaseView {
 public:
  static constexpr int EquipUp = 1;
  static constexpr int GodSuit = 2;
  static constexpr int EquipSuit = 3;
  static constexpr int StoneSuit = 4;
  static constexpr int LinkPal = 5;

  static constexpr double WIDTH = 400;
  static constexpr double FONT_SIZE = 18;
  static constexpr double PADDING = 25;

  RoleRuleTipsView();
  ~RoleRuleTipsView() override;

  void ShowViewByType(int tip);
  void SetDataList(std::vector<std::string> lines);
  const std::vector<std::string>& GetDataList() const { return lines_; }

 protected:
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& keys, int index) override;
  void ReleaseCallBack() override { rows_.clear(); }

 private:
  void FlushView();

  std::vector<std::string> lines_;
  std::vector<std::shared_ptr<XRichText>> rows_;
};

std::unique_ptr<XuiBaseView> MakeRoleRuleTipsView();

}  // namespace ostrel
