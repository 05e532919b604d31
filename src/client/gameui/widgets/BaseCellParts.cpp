// The nodes that decorate an item cell.

#include <initializer_list>

#include "client/gameui/CommonAction.h"
#include "client/gameui/XUI.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/LoopingEffect.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/systool/FrameClock.h"
#include "engine/ProgressTimer.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// Where a decoration lies in the cell.
struct CellPart {
  // AddPart hands this to addChild twice, as the draw order and again as the last argument.
  // Several parts share a value, for instance ICON, QUALITY_FRAME and DESCRIPTION, so it does not
  // identify a part.
  int z = 0;
  // This is where the part's anchor point goes, not its lower left corner. The defaults of both
  // together centre a part in the cell.
  Vec2 position{BaseCell::SIZE / 2, BaseCell::SIZE / 2};
  Vec2 anchor = ANCHOR_CENTER;
  const char* texture = "";  // Of the common atlas, for a mark that always looks the same.
  Size box = {};             // For a text or a number.
  double font_size = 0;
};

constexpr Vec2 LOWER_LEFT{0, 0};
constexpr Vec2 LOWER_RIGHT{1, 0};
constexpr Vec2 UPPER_LEFT{0, 1};
constexpr Vec2 UPPER_RIGHT{1, 1};

constexpr CellPart BACKGROUND{.z = -1};
constexpr CellPart EXP_EFFECT{.z = 0};
constexpr CellPart SLOT_HINT{.z = 1};
constexpr CellPart ICON{.z = 2};
constexpr CellPart QUALITY_FRAME{.z = 2};
constexpr CellPart DESCRIPTION{.z = 2, .box = {48, 72}, .font_size = 20};
constexpr CellPart BOUND_MARK{.z = 3, .position = {12, 12}, .texture = "lock_1"};
// The anchor is the lower right corner, so the box of 80 reaches from x = 66 - 80 = -14 to x = 66.
// With right alignment a longer count grows to the left and its end stays at 66.
constexpr CellPart COUNT{
    .z = 3, .position = {66, 1}, .anchor = LOWER_RIGHT, .box = {80, 20}, .font_size = 18};
// This box covers x from 5 to 69 and y from 52 to 68, and its text is aligned right. LEFT_TEXT
// fills nearly the same band from the left, so two long texts can meet in the middle.
constexpr CellPart STRENGTH{
    .z = 3, .position = {5, 68}, .anchor = UPPER_LEFT, .box = {64, 16}, .font_size = 18};
constexpr CellPart LEFT_TEXT{
    .z = 3, .position = {4, 68}, .anchor = UPPER_LEFT, .box = {64, 16}, .font_size = 16};
constexpr CellPart USELESS_MARK{.z = 4, .texture = "useless_modal"};
constexpr CellPart UNOPENED_MARK{.z = 4, .texture = "cell_unopen"};
constexpr CellPart LOCK_MARK{.z = 4, .texture = "cell_lock"};
constexpr CellPart NEW_MARK{.z = 4, .position = {72, 72}, .anchor = UPPER_RIGHT, .texture = "new_item_flag"};
constexpr CellPart ARROW{.z = 4, .position = {0, 42}, .anchor = LOWER_LEFT, .texture = "uparrow_green2"};
constexpr CellPart GEM_MARK{.z = 4, .position = {47, 47}, .anchor = LOWER_LEFT, .texture = "orn_102"};
// It has no texture here because SetProfIconVisible picks the picture by number.
constexpr CellPart PROF_MARK{.z = 4, .position = {47, 0}, .anchor = LOWER_LEFT};
constexpr CellPart IMAGE_NUMBER{.z = 10, .position = {67, 5}, .anchor = LOWER_RIGHT, .box = {62, 20}};
constexpr CellPart COOLDOWN_MASK{.z = 10, .texture = "cell_mask"};
constexpr CellPart HIGHLIGHT{.z = 99};
constexpr CellPart BADGE{.z = 100, .position = {72, 72}, .anchor = UPPER_RIGHT};
constexpr CellPart SPECIAL_EFFECT{.z = 199};
constexpr CellPart DIVINE_EFFECT{.z = 999, .position = {52, 52}};
constexpr CellPart SELECT_FRAME{.z = 999, .texture = "cell_select_bg"};
constexpr int SPECIAL_IMAGE_ZORDER = 3;

constexpr double ARROW_SCALE = 0.5;
constexpr double IMAGE_NUMBER_SCALE = 0.4;
constexpr Color4B STRENGTH_OUTLINE{COLOR3B::WHITE, 150};
constexpr Vec2 STRENGTH_SHADOW_OFFSET{2, -2};
constexpr int DIVINE_EFFECT_ID = 3062;
constexpr int EXP_EFFECT_ID = 920;
constexpr double COOLDOWN_TICK_SECONDS = 0.05;

// A null node is passed through rather than added, so a caller can test the result of a failed
// creation. It is a template so that the caller gets the node back with its own type and can store
// it in the member.
template <class T>
std::shared_ptr<T> AddPart(Node& cell, std::shared_ptr<T> node, const CellPart& part) {
  if (node) {
    node->setAnchorPoint(part.anchor);
    node->setPosition(part.position);
    cell.addChild(node, part.z, part.z);
  }
  return node;
}

// Parts are made only when first needed, so a null pointer here means a part that was never shown,
// and there is nothing to hide.
void Show(Node* node, bool visible) {
  if (node != nullptr) node->setVisible(visible);
}

// The node is made at the first call that shows it, and hiding a mark that was never shown costs
// nothing. The texture is read only at that moment, so a mark whose picture varies needs
// ShowPicture instead.
void ShowMark(Node& cell, std::shared_ptr<XImage>& image, const CellPart& part, bool visible) {
  if (!image && visible) image = AddPart(cell, XImage::create(ResPath::GetCommon(part.texture)), part);
  Show(image.get(), visible);
}

// A missing picture must not leave that of the item before.
bool LoadPicture(Node& cell, std::shared_ptr<XImage>& image, const CellPart& part, const std::string& path) {
  if (!image) image = AddPart(cell, XImage::create(), part);
  if (image->loadTexture(path)) return true;
  image->loadTexture({});
  return false;
}

// The result of the loading is ignored: after a failure the node is visible but carries no
// picture.
void ShowPicture(Node& cell, std::shared_ptr<XImage>& image, const CellPart& part, const std::string& path) {
  LoadPicture(cell, image, part, path);
  image->setVisible(true);
}

// Font size, box and alignment count only in the call that creates the label; later calls change
// just the text and the colour. The label is always left visible, so a caller with a condition of
// its own applies it to the returned reference.
XText& ShowText(Node& cell, std::shared_ptr<XText>& label, const CellPart& part, TextHAlignment alignment,
                std::string text, Color3B color) {
  if (!label) {
    label = AddPart(cell, XText::create({}, COMMON_CONSTS::FONT, part.font_size, part.box, alignment), part);
  }
  label->setString(std::move(text));
  label->setColor(color);
  label->setVisible(true);
  return *label;
}

// An id of 0 or less stops and hides the effect but keeps the node, which the next positive id
// starts again. If there was no node yet, none is made.
void ShowEffect(Node& cell, std::shared_ptr<AnimateSprite>& effect, const CellPart& part, int effect_id,
                double scale) {
  if (effect_id > 0) {
    if (!effect) effect = AddPart(cell, AnimateSprite::create(), part);
    PlayLoopingEffect(*effect, ResPath::GetEffectUiAnimPath(effect_id));
    effect->setScale(scale);
  } else if (effect) {
    effect->setStop();
  }
  Show(effect.get(), effect_id > 0);
}

}  // namespace

// Brings the cell back to its empty look by hiding parts, not destroying them, so the next item
// reuses the nodes. Parts that are not named here, such as the arrow, the gem mark and the special
// effect, keep their state, and whoever showed them must hide them.
void BaseCell::ClearAllParts() {
  // The frame of a selected cell stays, since selection belongs to the cell and not to its item.
  if (!is_select_) Show(select_effect_.get(), false);
  if (ta_is_vis_) SetBgTaVisible(true);
  for (Node* part : std::initializer_list<Node*>{
           item_icon_.get(), bind_icon_.get(), useless_modal_.get(), quality_icon_.get(), unopen_icon_.get(),
           lock_icon_.get(), new_flag_icon_.get(), superscript_icon_.get(), right_bottom_text_.get(),
           right_top_num_txt_.get(), top_left_text_.get()}) {
    Show(part, false);
  }
  // Emptied too, since the switch for counts shows the text as it is.
  if (right_bottom_text_) right_bottom_text_->setString({});
  Show(item_desc_.get(), true);
  SetRightBottomImageNumText(0);
  SetQualityEffect(0);
  SetShenEffect(false);
  SetExpMenoryEffect(false);
  // HideCd and not CompleteCd, so that wanted_cd_ survives the clearing.
  HideCd();
}

// Call it only while there is no frame: it does not look for an earlier one, and a second call
// would add another node and lose the pointer to the first.
void BaseCell::CreateSelectEffect() {
  select_effect_ =
      AddPart(*GetView(), XImage::create(ResPath::GetCommon(SELECT_FRAME.texture)), SELECT_FRAME);
  if (!select_effect_) ErrorLog("BaseCell:CreateSelectEffect fail");
}

// Each call adds a new node, centred on the given point. The cell keeps no member for it, so the
// caller must hold the result to change or hide it later.
std::shared_ptr<XImage> BaseCell::CreateImage(const std::string& path, double x, double y, int z) {
  return AddPart(*GetView(), XImage::create(path), {.z = z, .position = {x, y}});
}

// Reaches only the images that exist now. The setters for the icon and the frame do not consult
// is_gray_, so for a new cell the call has to follow them.
void BaseCell::MakeGray(bool is_gray) {
  is_gray_ = is_gray;
  for (XImage* image : {item_icon_.get(), quality_icon_.get(), useless_modal_.get()}) {
    if (image != nullptr) image->setGrey(is_gray);
  }
}

// Uses LoadPicture instead of ShowPicture, so a background hidden by SetCellBgVis stays hidden
// when its picture changes.
void BaseCell::SetCellBg(const std::string& path) {
  LoadPicture(*GetView(), bg_img_, BACKGROUND, path);
}

void BaseCell::SetCellBgVis(bool visible) {
  Show(bg_img_.get(), visible);
}

void BaseCell::SetBgTa(const std::string& path) {
  ShowPicture(*GetView(), bg_ta_, SLOT_HINT, path);
}

void BaseCell::SetBgTaVisible(bool visible) {
  Show(bg_ta_.get(), visible);
}

void BaseCell::SetItemIcon(const std::string& path) {
  // LoadPicture creates the node even when the path fails, so item_icon_ can be used for the
  // fallback picture of item 0.
  if (!LoadPicture(*GetView(), item_icon_, ICON, path)) item_icon_->loadTexture(ResPath::GetItem(0));
  item_icon_->setVisible(true);
}

void BaseCell::SetQualityIcon(const std::string& path) {
  ShowPicture(*GetView(), quality_icon_, QUALITY_FRAME, path);
}

// Path and position count only until the image exists. After that the call just switches it on and
// off, and another path does not replace the picture.
void BaseCell::SetSpecilImgVisible(bool visible, const std::string& path, double x, double y) {
  if (visible && !special_img_ && !path.empty()) special_img_ = CreateImage(path, x, y, SPECIAL_IMAGE_ZORDER);
  Show(special_img_.get(), visible);
}

// The flag ta_is_vis_ is read at the time of the call, so changing it later does not update a mark
// already shown.
void BaseCell::SetBindIconVisible(bool visible) {
  ShowMark(*GetView(), bind_icon_, BOUND_MARK, visible && ta_is_vis_);
}

void BaseCell::SetUselessModalVisible(bool visible) {
  ShowMark(*GetView(), useless_modal_, USELESS_MARK, visible && need_useless_modal_);
}

void BaseCell::SetUnopenIconVisible(bool visible) {
  ShowMark(*GetView(), unopen_icon_, UNOPENED_MARK, visible);
}

void BaseCell::SetLockIconVisible(bool visible) {
  ShowMark(*GetView(), lock_icon_, LOCK_MARK, visible);
}

void BaseCell::SetNewFlagIconVisible(bool visible) {
  // A cell without a record refuses the mark and leaves is_new_flag_ as it was, while hiding is
  // always carried out.
  if (visible && !data_) return;
  is_new_flag_ = visible;
  ShowMark(*GetView(), new_flag_icon_, NEW_MARK, visible);
}

void BaseCell::SetStoneIconVisible(bool visible) {
  ShowMark(*GetView(), stone_icon_, GEM_MARK, visible);
}

void BaseCell::SetSuperscriptIconVisible(const std::string& badge_name) {
  // An empty name leaves the present badge alone; ClearAllParts is what hides it.
  if (badge_name.empty()) return;
  ShowPicture(*GetView(), superscript_icon_, BADGE, ResPath::GetCommon("superscript_" + badge_name));
}

void BaseCell::SetUpFlagIconVisible(bool visible, bool lasting) {
  // A call that is not lasting changes the picture but leaves the remembered state in is_upflag_.
  if (lasting) is_upflag_ = visible;
  ShowMark(*GetView(), upflag_icon_, ARROW, visible);
  if (!upflag_icon_) return;
  upflag_icon_->setScale(ARROW_SCALE);
  if (!visible) {
    // The jump may be cut off in mid-air, so the arrow is put back to its place; otherwise the
    // next jump would start from the displaced point.
    upflag_icon_->stopAllActions();
    upflag_icon_->setPosition(ARROW.position);
  } else if (upflag_icon_->getNumberOfRunningActions() == 0) {
    CommonAction::ShowJumpAction(*upflag_icon_);
  }
}

void BaseCell::SetProfIconVisible(bool visible, int prof) {
  if (!visible) return Show(prof_icon_.get(), false);
  ShowPicture(*GetView(), prof_icon_, PROF_MARK, ResPath::GetCommon(fmt::format("prof_{}", prof)));
}

void BaseCell::SetRightBottomTexVisible(bool visible) {
  rightbottom_text_isvisible_ = visible;
  Show(right_bottom_text_.get(), visible);
  // The bar's visibility depends on both the flag and the number, so its own number is sent
  // through the setter again. A bar always has one, as the setter that creates it also gives it a
  // number.
  if (right_bottom_imgnum_txt_) SetRightBottomImageNumText(*right_bottom_imgnum_txt_->GetData<int64_t>());
}

void BaseCell::SetRightBottomText(std::string text, Color3B color) {
  // ShowText makes the label visible, so the flag must be applied after it.
  ShowText(*GetView(), right_bottom_text_, COUNT, TextHAlignment::RIGHT, std::move(text), color)
      .setVisible(rightbottom_text_isvisible_);
}

// Zero stands for no number: it hides the bar, and creates none. The number is stored even while
// the flag hides the bar, so that SetRightBottomTexVisible can bring it back.
void BaseCell::SetRightBottomImageNumText(int64_t number) {
  std::unique_ptr<NumberBar>& bar = right_bottom_imgnum_txt_;
  if (!bar) {
    if (number == 0) return;
    bar = std::make_unique<NumberBar>();
    bar->SetRootPathEx(ResPath::GetFightRoot("g_"));
    bar->SetHasPlus(true);
    bar->SetGravity(NumberBarGravity::Right);
    bar->SetContentSize(IMAGE_NUMBER.box.width, IMAGE_NUMBER.box.height);
    AddPart(*GetView(), bar->GetView(), IMAGE_NUMBER)->setScale(IMAGE_NUMBER_SCALE);
  }
  bar->GetView()->setVisible(number != 0 && rightbottom_text_isvisible_);
  bar->SetNumber(number);
}

void BaseCell::SetRightTopNumText(std::string text, Color3B color) {
  XText& label =
      ShowText(*GetView(), right_top_num_txt_, STRENGTH, TextHAlignment::RIGHT, std::move(text), color);
  XUI::EnableOutline(label, STRENGTH_OUTLINE);
  XUI::EnableShadow(label, COLOR4B::OUTLINE, STRENGTH_SHADOW_OFFSET);
}

void BaseCell::SetRightTopNumText(int number, Color3B color) {
  // Only this overload treats zero as nothing to show; the one for text would display "0".
  if (number == 0) return Show(right_top_num_txt_.get(), false);
  SetRightTopNumText(std::to_string(number), color);
}

void BaseCell::SetLeftTopText(std::string text, Color3B color) {
  ShowText(*GetView(), top_left_text_, LEFT_TEXT, TextHAlignment::LEFT, std::move(text), color);
}

void BaseCell::SetItemDesc(std::string text) {
  ShowText(*GetView(), item_desc_, DESCRIPTION, TextHAlignment::CENTER, std::move(text), COLOR3B::OLIVE)
      .setVerticalAlignment(TextVAlignment::CENTER);
}

// Has its own code because its path comes from GetEffectAnimPath, while ShowEffect uses
// GetEffectUiAnimPath. Hiding does not stop the animation here.
void BaseCell::SetShenEffect(bool visible) {
  if (visible) {
    if (!shen_effect_) shen_effect_ = AddPart(*GetView(), AnimateSprite::create(), DIVINE_EFFECT);
    PlayLoopingEffect(*shen_effect_, ResPath::GetEffectAnimPath(DIVINE_EFFECT_ID));
  }
  Show(shen_effect_.get(), visible);
}

void BaseCell::SetExpMenoryEffect(bool visible) {
  ShowEffect(*GetView(), exp_menory_effect_, EXP_EFFECT, visible ? EXP_EFFECT_ID : 0, 1);
}

void BaseCell::SetQualityEffect(int effect_id, double scale) {
  ShowEffect(*GetView(), quality_effect_, HIGHLIGHT, effect_id, scale);
}

void BaseCell::SetSpecialEffect(int effect_id, double scale) {
  ShowEffect(*GetView(), special_effect_, SPECIAL_EFFECT, effect_id, scale);
}

void BaseCell::showQualityEfect(int effect_id) {
  // Zero is ignored, so this cannot remove a running effect; SetQualityEffect(0) does that.
  if (effect_id != 0) SetQualityEffect(effect_id);
}

// The end is a point on the clock of Status.NowTime, while the length is a duration. With an end
// of 110, a length of 10 and a present time of 104, 6 remain and the mask starts at 6 / 10 of
// FULL_PERCENT; 3 later it stands at 3 / 10.
void BaseCell::SetCD(double end_time, double cd_length) {
  const double remaining = end_time - Status.NowTime;
  // Written as a negation so that a NaN, for which every comparison is false, also ends the
  // cooldown.
  if (!(cd_length > 0 && remaining > 0) || GetName().empty()) return CompleteCd();
  // Stored before the mask is made, so the wish is kept even if that fails.
  wanted_cd_ = {end_time, cd_length};
  if (!cd_mask_) {
    const auto sprite = XUI::CreateSprite(ResPath::GetCommon(COOLDOWN_MASK.texture));
    cd_mask_ = AddPart(*GetView(), ProgressTimer::create(sprite), COOLDOWN_MASK);
    if (!cd_mask_) return;
    cd_mask_->setReverseDirection(true);
  }
  const auto sweep = [this, cd_length](double elapsed, double total) {
    // Divides by the full length and not by the time that remained at the start, so a cooldown
    // joined halfway begins half covered.
    cd_mask_->setPercentage((total - elapsed) / cd_length * FULL_PERCENT);
  };
  // Draws the first state at once, before the mask becomes visible, so it does not show the
  // percentage of an earlier cooldown.
  sweep(0, remaining);
  cd_mask_->setVisible(true);
  cooldown_.Start("base_cell_", remaining, COOLDOWN_TICK_SECONDS, sweep, [this] { CompleteCd(); });
}

// Forgets the cooldown for good, whereas HideCd alone only takes it off the screen.
void BaseCell::CompleteCd() {
  wanted_cd_.reset();
  HideCd();
}

void BaseCell::HideCd() {
  Show(cd_mask_.get(), false);
  ClearEvent();
}

}  // namespace ostrel
