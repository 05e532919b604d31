#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class XScrollView;

// The help popup behind every question-mark button: a rich text, perhaps under a title, on a background that
// is as high as they need.
class DescTip : public XuiBaseView, public Singleton<DescTip> {
 public:
  DescTip();

  // Opens the tip with these texts. A tip that is shown already goes on showing what it has.
  void SetContent(std::string content, std::optional<std::string> title = {});
  const std::string& GetContent() const { return content_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override { nodes_ = {}; }

 private:
  struct Nodes {
    std::shared_ptr<XScrollView> scroll;
    std::shared_ptr<XRichText> text;
    std::shared_ptr<XLayout> title_strip;
    std::shared_ptr<XText> title;
  };

  void CreateTitleStrip(XImage& background);

  std::string content_;
  std::optional<std::string> title_name_txt_;
  Nodes nodes_;
};

}  // namespace ostrel
