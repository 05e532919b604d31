#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/gameui/BaseRender.h"

namespace ostrel {

class XButton;
class XImage;
class XText;

// A currency of the older currency list.
struct HuobiRow {
  std::string key;         // The currency's name in the role's record, also its icon.
  std::string desc;        // Where it comes from.
  std::string open_panel;  // The window its button opens, as a table names it; "" for no button.
};

// Opens a window that a table names, under the function-unlock rules.
class ViewByCfgOpener {
 public:
  virtual ~ViewByCfgOpener() = default;
  virtual void OpenViewNameByCfg(std::string_view name) = 0;
};

// The opener of the running client: the window registry, which asks the function-unlock rules first, opens
// only a window of its fixed list of names.
class FunOpenViewOpener final : public ViewByCfgOpener {
 public:
  void OpenViewNameByCfg(std::string_view name) override;
};

// A row of the older currency list: the currency's icon and amount, a description and a button to the window
// where more of it is got. Nothing in the game creates it.
class HuobiItemRender : public RenderOf<HuobiRow> {
 public:
  static constexpr double WIDTH = 420;
  static constexpr double HEIGHT = 60;

  explicit HuobiItemRender(ViewByCfgOpener& opener) : opener_(opener) {}

  // The amount: the money record by name, else the role's record under the key; 0 when neither holds it.
  static double GetAmount(std::string_view key);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  void OnClickGo();

  ViewByCfgOpener& opener_;
  std::shared_ptr<XImage> icon_;
  std::shared_ptr<XText> amount_;
  std::shared_ptr<XText> desc_;
  std::shared_ptr<XButton> btn_go_;
};

}  // namespace ostrel
