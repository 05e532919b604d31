/*
 * Builds widgets from small JSON layout nodes and checks what comes out: class, place, titles,
 * optional fields and refused pictures. The nodes go through Make, which completes the JSON and
 * casts the result of XUI::CreateControl, so a widget of the wrong class shows up as null, just
 * like a refused node. Other tests call the XUI helpers for rich text, sprites and button effects
 * directly. A second fixture covers texture loads, where frames have to pass before a result can
 * be checked.
 */
#include "client/gameui/XUI.h"

#include <gmock/gmock.h>

#include "client/game/common/ResPath.h"
#include "engine/base/Text.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class XUITest : public testing::Test {
 protected:
  // The widget of a layout node at (100, 200), 40 by 20, in whose fields ART names a frame.
  template <class T>
  std::shared_ptr<T> Make(std::string_view type, std::string_view fields = R"("n": "")") {
    // ART becomes the quoted frame name. The template has a comma before the extra fields, so they
    // must not be empty; the default `"n": ""` keeps the JSON valid.
    const std::string json = fmt::format(R"({{"t": "{}", "x": 100, "y": 200, "w": 40, "h": 20, {}}})", type,
                                         ReplaceAll(fields, "ART", '"' + frame_ + '"'));
    return std::dynamic_pointer_cast<T>(XUI::CreateControl(*test::InlineLayout(json)));
  }

  test::TestUi ui_;
  const std::string frame_ = ResPath::GetCommon("btn_106");
};

TEST_F(XUITest, EachNodeTypeIsItsWidgetInItsPlace) {
  // The same point and size give three boxes. (100, 200) is the lower left corner of a layout, the
  // top left corner of a text (200 - 20 = 180), and the centre of the other sized widgets (100 -
  // 20 = 80, 200 - 10 = 190).
  const Rect corner{100, 200, 40, 20};
  const Rect top_left{100, 180, 40, 20};
  const Rect centred{80, 190, 40, 20};
  const Size art = XUI::GetSpriteFrame(frame_)->rect.size();
  // These types take their size from the picture, so the node's 40 by 20 has no effect on them.
  const Rect picture{Vec2(100, 200) - art.center(), art};
  const struct {
    NodePtr widget;
    Rect box;
  } cases[] = {
      {Make<XLayout>("layout"), corner},
      {Make<XText>("text"), top_left},
      {Make<XRichText>("rich"), top_left},
      {Make<XScrollView>("scroll"), centred},
      {Make<XListView>("list"), centred},
      {Make<XPageView>("page"), centred},
      {Make<XImage>("img9", R"("p": ART)"), centred},
      {Make<XLoadingBar>("prog9", R"("progress": ART)"), centred},
      {Make<EditBox>("edit", R"("p": ART)"), centred},
      {Make<XImage>("img", R"("p": ART)"), picture},
      {Make<XButton>("btn3", R"("pn": ART, "ps": ART, "pd": ART)"), picture},
      {Make<XCheckBox>("check", R"("normal1": ART, "normal2": ART)"), picture},
      {Make<XLoadingBar>("prog", R"("progress": ART, "bg": ART)"), picture},
      {Make<XSlider>("slider", R"("ball": ART, "progress": ART, "bar": ART)"), picture},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(&item - cases);
    // Stops the test here, because the next line dereferences the widget.
    ASSERT_NE(item.widget, nullptr);
    EXPECT_EQ(item.widget->getBoundingBox(), item.box);
  }
  EXPECT_THAT(ui_.log.Errors(), IsEmpty());
}

TEST_F(XUITest, ALayoutNamesNoPictureOutsideTheResourceRoots) {
  const test::TempDir outside;
  const std::string frame = outside.path() + "art/box.png";
  // The picture and its description really are written, so the refusal does not come from a
  // missing file.
  outside.Write("art.png", test::PngHeader(8, 8));
  outside.Write("art.json", fmt::format(R"({{"frames": {{"{}": {{"rect": [0, 0, 8, 8]}}}}}})", frame));
  // The second path starts under res/xui and then climbs with "..", so looking at its beginning
  // alone would not be enough to refuse it.
  for (const std::string& path : {frame, std::string("res/xui/../../") + frame_}) {
    EXPECT_EQ(Make<XImage>("img", fmt::format(R"("p": "{}")", path)), nullptr) << path;
    EXPECT_TRUE(ui_.log.Contains("XUI:CreateControl refused the picture " + path)) << path;
  }
  // One refused picture costs the whole button, although its other picture is accepted.
  EXPECT_EQ(Make<XButton>("btn2", fmt::format(R"("pn": ART, "ps": "{}")", frame)), nullptr);
}

TEST_F(XUITest, ButtonsAndTogglesDressTheirTitlesDifferently) {
  const auto button = Make<XButton>("btn", R"("pn": ART, "txt": "好", "tfs": 26, "r": 1, "g": 2, "b": 3)");
  EXPECT_EQ(button->getTitleText(), "好");
  EXPECT_EQ(button->getTitleColor(), Color3B(1, 2, 3));
  EXPECT_EQ(button->getTitleLabel()->getFontSize(), 26);
  EXPECT_EQ(button->getTitleLabel()->getStyle().shadow->offset, Vec2(0, -1));
  // With b left out, the given r and g are not used either and the title stays white.
  EXPECT_EQ(Make<XButton>("btn", R"("pn": ART, "r": 1, "g": 2)")->getTitleColor(), COLOR3B::WHITE);

  const auto toggle = Make<XButton>("toggle", R"("pn": ART, "ps": ART, "r": 1, "g": 2, "b": 3)");
  EXPECT_TRUE(toggle->isToggle());
  EXPECT_EQ(toggle->getTitleColor(), COLOR3B::WHITE);
  EXPECT_EQ(toggle->getTitleLabel()->getStyle().outline->color, COLOR4B::BLACK);
  EXPECT_FALSE(toggle->getTitleLabel()->getStyle().shadow);
}

TEST_F(XUITest, OptionalFieldsApplyAndNonsenseTakesTheDefault) {
  // A scale given for one axis leaves the other at 1. Below, an alignment of 9 and a direction
  // that is text fall back to the centre and to vertical.
  const auto image = Make<XImage>("img", R"("p": ART, "sy": 2)");
  EXPECT_EQ(Vec2(image->getScaleX(), image->getScaleY()), Vec2(1, 2));
  EXPECT_EQ(Make<XText>("text", R"("ta": 0)")->getHorizontalAlignment(), TextHAlignment::LEFT);
  EXPECT_EQ(Make<XText>("text", R"("ta": 9)")->getHorizontalAlignment(), TextHAlignment::CENTER);
  EXPECT_EQ(Make<XScrollView>("scroll", R"("dir": 2)")->getScrollDirection(), ScrollDir::Horizontal);
  EXPECT_EQ(Make<XScrollView>("scroll", R"("dir": "up")")->getScrollDirection(), ScrollDir::Vertical);
  EXPECT_EQ(Make<EditBox>("edit", R"("p": ART, "ifg": 0)")->getInputFlag(), EditBoxInputFlag::PASSWORD);
}

TEST_F(XUITest, RichTextTakesOnlyWhatCanBeShown) {
  const auto rich = XUI::CreateRichText();
  EXPECT_FALSE(XUI::RichTextAddText(*rich, ""));
  EXPECT_FALSE(XUI::RichTextAddImage(*rich, ""));
  EXPECT_FALSE(XUI::RichTextAddImageScale9(*rich, ResPath::GetCommon("no_such_frame"), 10, 10));
  EXPECT_FALSE(XUI::RichTextAddElement(*rich, nullptr));
  EXPECT_TRUE(XUI::RichTextAddText(*rich, "a", {.outline_size = 5}));
  EXPECT_TRUE(XUI::RichTextAddImageScale9(*rich, frame_, 10, 10));
  // The two accepted calls left an element each and the four refused ones left none.
  ASSERT_EQ(rich->getElements().size(), 2);
  // The outline was asked for with a size of 5 and comes out as 1.
  EXPECT_EQ(std::get<XRichElementText>(rich->getElements()[0]).style.outline->size, 1);
}

TEST_F(XUITest, ASpriteIsAFrameOrAFile) {
  EXPECT_EQ(XUI::CreateSprite(frame_)->getContentSize(), XUI::GetSpriteFrame(frame_)->rect.size());
  // The second argument decides how the path is read: common.png can be loaded as a file, but it
  // is not the name of a frame, so the default call after this returns null and logs it.
  EXPECT_NE(XUI::CreateSprite("res/xui/common.png", false), nullptr);
  EXPECT_EQ(XUI::CreateSprite("res/xui/common.png"), nullptr);
  EXPECT_TRUE(ui_.log.Contains("No such atlas frame"));
}

TEST_F(XUITest, AButtonEffectIsMadeOnceAndThenOnlyShownOrHidden) {
  const NodePtr button = Node::create();
  XUI::SetButtonEffect(*button, true);
  XUI::SetButtonEffect(*button, false);
  ASSERT_EQ(button->getChildrenCount(), 1);
  EXPECT_FALSE(button->getChildren()[0]->isVisible());
}

class TextureLoadTest : public testing::Test {
 protected:
  static constexpr char FIRST[] = "res/xui/common8.png";
  static constexpr char SECOND[] = "res/xui/common.png";

  void Load(const std::string& path) {
    // The path is captured by copy, since it may refer to a temporary that is gone when the load
    // finishes.
    XUI::AsyncLoadTexture(*image_, path, [=, this] { loaded_.push_back(path); });
  }

  // Declared first, so it is built before the image and destroyed after it.
  test::TestUi ui_;
  std::shared_ptr<XImage> image_ = XImage::create();
  std::vector<std::string> loaded_;
};

// The second load overtakes the first, whose callback then stays silent. The third fails, so it
// runs no callback and leaves the second texture in place.
TEST_F(TextureLoadTest, OnlyTheLatestSuccessfulLoadChangesTheImage) {
  Load(FIRST);
  Load(SECOND);
  ui_.RunFor(0.1);
  Load("res/no_such_file.png");
  ui_.RunFor(0.1);
  EXPECT_THAT(loaded_, ElementsAre(SECOND));
  EXPECT_EQ(image_->getTexturePath(), SECOND);
}

TEST_F(TextureLoadTest, ALoadEndsWithItsImage) {
  HandleRenderUnit->AddUi(image_);
  Load(FIRST);
  // The fixture still holds the image here, so leaving its parent is enough to end the load. The
  // second half destroys the image instead, without it having a parent.
  image_->removeFromParent();
  ui_.RunFor(0.1);
  Load(SECOND);
  image_.reset();
  ui_.RunFor(0.1);
  EXPECT_THAT(loaded_, IsEmpty());
}

}  // namespace
}  // namespace ostrel
