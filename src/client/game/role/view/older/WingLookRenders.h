#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/gameui/BaseRender.h"

namespace ostrel {

class XImage;
class XText;

// A look of the older wing image list: a regular look reached through the big grades, or a special image.
struct WingLookRow {
  std::string wing_name;
  bool is_special = false;
  bool is_jinghua = false;  // The look in use.
  bool is_active = false;   // Unlocked.
  int grade = 0;
  int big_grade = 0;
  int res_id = 0;
};

// A look of the older magic-circle selector.
struct FaZhenLookRow {
  std::string name;
  bool is_seleted = false;  // The look in use.
  bool is_active = false;   // Reached.
  int grade = 0;
  int show_grade = 0;  // The big grade, which colours the name.
  int res_id = 0;
};

// An entry of the show list of the older wing evolution tab, or of its magic-circle tab.
struct WingShowEntry {
  int big_grade = 0;
  int res_id = 0;
};
struct FzShowEntry {
  int grade = 0;
  int res_id = 0;
};

// How far the older wing feature has come; no feature of this client keeps it.
class WingProgress {
 public:
  virtual ~WingProgress() = default;
  // The big grade of the current evolution row; none while there is no such row.
  virtual std::optional<int> GetJinHuaBigGrade() const = 0;
  virtual int GetFaZhenGrade() const = 0;  // The magic circle's grade reached.
};

// The wing head picture of a look's resource.
std::string WingHeadPicture(int res_id);
std::string FaZhenPicture(int res_id);

// A row of a look list: its picture, its name in its grade's colour and a stamp, on a background that the
// selection lights.
template <class Row>
class LookRowRender : public RenderOf<Row> {
 public:
  static constexpr double WIDTH = 260;
  static constexpr double HEIGHT = 100;

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnSelectChange(bool is_select) override;
  // An empty stamp path hides the stamp.
  void Show(const std::string& picture, double scale, bool is_grey, const std::string& name, Color3B color,
            const std::string& stamp);

  std::shared_ptr<XImage> bg_;
  std::shared_ptr<XImage> picture_;
  std::shared_ptr<XText> name_;
  std::shared_ptr<XImage> stamp_;
};

// A row of the older wing image tab: unlocked looks in full colour, the one in use stamped; locked ones grey
// with the locked stamp. Only the older wing feature, which nothing starts, would create it.
class RoleWingItemRender : public LookRowRender<WingLookRow> {
 public:
  static constexpr double HEAD_SCALE = 1.3;

 protected:
  void OnFlush() override;
};

// The same row for a magic circle of the older selector. Only the older wing feature would create it.
class RoleFaZhenItemRender : public LookRowRender<FaZhenLookRow> {
 protected:
  void OnFlush() override;
};

// A cell of a show list: a look's picture over a line, grey while the look is beyond what is reached.
template <class Entry>
class ShowCellRender : public RenderOf<Entry> {
 public:
  static constexpr double WIDTH = 200;
  static constexpr double HEIGHT = 135;
  static constexpr double PICTURE_X = 100;
  static constexpr double PICTURE_Y = 70;

  explicit ShowCellRender(const WingProgress& progress) : progress_(progress) {}

  const XImage* GetPicture() const { return picture_.get(); }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void Show(const std::string& picture, bool is_grey);

  const WingProgress& progress_;
  std::shared_ptr<XImage> picture_;
  std::shared_ptr<XImage> line_;
};

// A cell of the older wing evolution tab's show list. Only the older wing feature would create it.
class WingShowItemRender : public ShowCellRender<WingShowEntry> {
 public:
  using ShowCellRender::ShowCellRender;

 protected:
  void OnFlush() override;
};

// A cell of the older magic-circle tab's show list. Only the older wing feature would create it.
class FzShowItemRender : public ShowCellRender<FzShowEntry> {
 public:
  using ShowCellRender::ShowCellRender;

 protected:
  void OnFlush() override;
};

}  // namespace ostrel
