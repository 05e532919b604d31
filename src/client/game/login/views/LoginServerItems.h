#pragma once

#include <memory>
#include <string>

#include "client/game/login/ServerList.h"
#include "client/gameui/BaseRender.h"

// The two list items of the change-server layout.
namespace ostrel {

struct ServerCell {
  ServerEntry server;
  std::string text;
};

// One server in the grid.
class LoginServerItem : public RenderOf<ServerCell> {
 public:
  LoginServerItem();

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
  void OnSelectChange(bool is_select) override;

 private:
  std::shared_ptr<XImage> type_icon_;
  std::shared_ptr<XImage> status_icon_;
  std::shared_ptr<XImage> toggle_;
  std::shared_ptr<XText> name_;
};

// The tab of one page of servers; its record is the page's label.
class LoginSelectServersItem : public RenderOf<std::string> {
 public:
  LoginSelectServersItem(double list_width, double list_height);

  std::string GetTxtStr() const { return Data() != nullptr ? *Data() : ""; }

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}
  void OnSelectChange(bool is_select) override;

 private:
  std::shared_ptr<XImage> background_;
  std::shared_ptr<XText> label_;
};

}  // namespace ostrel
