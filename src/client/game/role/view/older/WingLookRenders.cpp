/*
 * Draws the rows and cells that show wing and magic-circle looks. Two templates build the widgets
 * and offer a Show method: LookRowRender for rows with a name and a stamp, ShowCellRender for
 * cells with a picture over a line. The concrete renders only implement OnFlush, which turns their
 * own data into a picture path, a grey flag and, for rows, a colour and a stamp. CreateChild must
 * have run before Show, which uses the widgets unchecked. The cells also read the reached grade
 * from the WingProgress they were given.
 */
#include "client/game/role/view/older/WingLookRenders.h"

#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double PICTURE_X = 60;
constexpr double NAME_X = 125;
constexpr double NAME_WIDTH = 120;
constexpr double NAME_HEIGHT = 24;
constexpr double STAMP_X = 215;
constexpr double STAMP_Y = 25;
constexpr int STAMP_ZORDER = 10;
constexpr double LINE_HEIGHT = 4;

// Both paths are built on the first call and kept for the rest of the run, so the returned
// reference stays valid.
const std::string& RowBackground(bool is_select) {
  static const std::string selected = ResPath::GetCommon("toggle_116_select");
  static const std::string normal = ResPath::GetCommon("toggle_116_normal");
  return is_select ? selected : normal;
}

// A grade whose table entry holds no colour gets white.
Color3B GradeColour(int grade) {
  return JINJIE_COLOR3B[grade].value_or(COLOR3B::WHITE);
}

}  // namespace

// The last digit of the id is dropped by the whole-number division, so 1230 to 1239 all share
// "head_123". FaZhenPicture uses the full id instead.
std::string WingHeadPicture(int res_id) {
  return ResPath::GetWing("head_" + std::to_string(res_id / 10));
}

std::string FaZhenPicture(int res_id) {
  return ResPath::GetWing("fazhen_" + std::to_string(res_id));
}

template <class Row>
void LookRowRender<Row>::CreateChild() {
  BaseRender::CreateChild();
  // The base class depends on Row, so its members are found only when named through this.
  this->SetContentSize(WIDTH, HEIGHT);
  XLayout& view = *this->GetView();
  bg_ = XUI::CreateImageViewScale9(WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT, RowBackground(false));
  picture_ = XImage::create();
  picture_->setPosition({PICTURE_X, HEIGHT / 2});
  name_ =
      XUI::CreateText(NAME_X, HEIGHT / 2, NAME_WIDTH, NAME_HEIGHT, {}, {.h_alignment = TextHAlignment::LEFT});
  name_->setAnchorPoint(0, 0.5);
  stamp_ = XImage::create();
  stamp_->setPosition({STAMP_X, STAMP_Y});
  picture_->setName("img_picture");
  name_->setName("lbl_name");
  stamp_->setName("img_stamp");
  // The background is optional: it is checked here and again when the selection changes. It is
  // added first so that it lies behind the picture and the name.
  if (bg_) {
    bg_->setName("img_bg");
    view.addChild(bg_);
  }
  view.addChild(picture_);
  view.addChild(name_);
  view.addChild(stamp_, STAMP_ZORDER);
}

template <class Row>
void LookRowRender<Row>::OnSelectChange(bool is_select) {
  // Selection swaps the background picture only, so OnFlush never needs to know whether the row is
  // selected.
  if (bg_) bg_->loadTexture(RowBackground(is_select));
}

template <class Row>
void LookRowRender<Row>::Show(const std::string& picture, double scale, bool is_grey, const std::string& name,
                              Color3B color, const std::string& stamp) {
  picture_->loadTexture(picture);
  picture_->setScale(scale);
  picture_->setGrey(is_grey);
  name_->setString(name);
  name_->setColor(color);
  stamp_->loadTexture(stamp);
  // The rows are refilled with other data, so the stamp's visibility is set each time and not only
  // when there is a stamp.
  stamp_->setVisible(!stamp.empty());
}

void RoleWingItemRender::OnFlush() {
  const WingLookRow* row = Data();
  if (row == nullptr) return;
  // A special image is yellow whatever its grade; a regular one takes the colour of its big grade.
  const Color3B colour = row->is_special ? COLOR3B::YELLOW : GradeColour(row->big_grade);
  std::string stamp;
  // Being locked comes before being in use: a row with both is_active false and is_jinghua true
  // gets stamp_6 and a grey picture.
  if (!row->is_active) {
    stamp = ResPath::GetCommon("stamp_6");
  } else if (row->is_jinghua) {
    stamp = ResPath::GetCommon("stamp_5");
  }
  Show(WingHeadPicture(row->res_id), HEAD_SCALE, !row->is_active, row->wing_name, colour, stamp);
}

void RoleFaZhenItemRender::OnFlush() {
  const FaZhenLookRow* row = Data();
  if (row == nullptr) return;
  std::string stamp;
  if (!row->is_active) {
    stamp = ResPath::GetCommon("stamp_6");
  } else if (row->is_seleted) {
    stamp = ResPath::GetCommon("stamp_5");
  }
  // Unlike the wing head, the magic circle's picture is shown at its own size, and there is no
  // special colour.
  Show(FaZhenPicture(row->res_id), 1, !row->is_active, row->name, GradeColour(row->show_grade), stamp);
}

template <class Entry>
void ShowCellRender<Entry>::CreateChild() {
  BaseRender::CreateChild();
  this->SetContentSize(WIDTH, HEIGHT);
  XLayout& view = *this->GetView();
  picture_ = XImage::create();
  picture_->setPosition({PICTURE_X, PICTURE_Y});
  // The line is half as wide as the cell and centred; its y of half its height puts it on the
  // bottom edge.
  line_ = XUI::CreateImageViewScale9(WIDTH / 2, LINE_HEIGHT / 2, WIDTH / 2, LINE_HEIGHT,
                                     ResPath::GetCommon("line_103"));
  picture_->setName("img_picture");
  view.addChild(picture_);
  if (line_) {
    line_->setName("img_line");
    view.addChild(line_);
  }
}

template <class Entry>
void ShowCellRender<Entry>::Show(const std::string& picture, bool is_grey) {
  picture_->loadTexture(picture);
  picture_->setGrey(is_grey);
}

void WingShowItemRender::OnFlush() {
  const WingShowEntry* entry = Data();
  if (entry == nullptr) return;
  const std::optional<int> reached = progress_.GetJinHuaBigGrade();
  // With no evolution row everything is grey. With big grade 3 reached, an entry of 3 is in colour
  // and one of 4 is grey.
  Show(WingHeadPicture(entry->res_id), !reached || entry->big_grade > *reached);
}

void FzShowItemRender::OnFlush() {
  const FzShowEntry* entry = Data();
  if (entry == nullptr) return;
  Show(FaZhenPicture(entry->res_id), entry->grade > progress_.GetFaZhenGrade());
}

// The templates' methods are defined in this source file, so every row or entry type in use has to
// be instantiated here; a new type without its line would fail to link.
template class LookRowRender<WingLookRow>;
template class LookRowRender<FaZhenLookRow>;
template class ShowCellRender<WingShowEntry>;
template class ShowCellRender<FzShowEntry>;

}  // namespace ostrel
