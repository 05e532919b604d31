/*
 * Draws small scenes on a software-rendered screen, reads the pixels back and checks colours at
 * chosen points or counts them over the whole frame. The fixture makes the design size equal to
 * the screen's side, so one design unit is one pixel and expected areas can be worked out by hand.
 * Scene positions run y up while the pixel buffer runs y down. Some tests draw a full red frame,
 * hide it and draw again, so that whatever the next frame failed to clear shows as red. Others
 * read the canvas's statistics on batching, text rasters and image memory.
 */
#include "native/desktop/SdlCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/widgets/XText.h"
#include "native/desktop/SoftwareScreen.h"
#include "support/LogCapture.h"
#include "support/Stage.h"

namespace ostrel {
namespace {

constexpr int SIDE = 100;
constexpr Color4B BLACK{0, 0, 0, OPAQUE};
constexpr Color4B WHITE{};
constexpr Color4B RED{255, 0, 0, OPAQUE};
constexpr Color4B GREEN{0, 255, 0, OPAQUE};
constexpr Color4B BLUE{0, 0, 255, OPAQUE};

// The software renderer's blending is a few steps off.
bool IsNear(Color4B a, Color4B b) {
  // Compares the largest channel difference and leaves alpha out, so (124, 0, 0) still passes for
  // (128, 0, 0) while (123, 0, 0) does not.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 4;
}

// The box around the pixels that are not black, y down.
SDL_Rect InkOf(const Pixels& frame) {
  // An empty rectangle adds nothing to an SDL union, so the first inked pixel sets the box instead
  // of stretching it from the corner. A frame that is black throughout gives an empty box.
  SDL_Rect box{};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const SDL_Rect pixel{x, y, 1, 1};
      // The comparison is exact, unlike IsNear, so even the faintest edge of a glyph widens the
      // box.
      if (frame.at(x, y) != BLACK) SDL_UnionRect(&box, &pixel, &box);
    }
  }
  return box;
}

// Counts with IsNear's tolerance, so two wanted colours must differ by more than that in some
// channel to be told apart.
int64_t CountOf(const Pixels& frame, Color4B wanted) {
  return std::ranges::count_if(frame.colors, [&](Color4B color) { return IsNear(color, wanted); });
}

class SdlCanvasTest : public test::Stage {
 protected:
  SdlCanvasTest() {
    director.setDesignResolutionSize({SIDE, SIDE});
    director.setTextMetrics(std::make_unique<Fonts>());
  }

  // A sprite of 20 x 20 whose quarters are red and green above, blue and white below.
  std::shared_ptr<Sprite> ShowQuarters() {
    Pixels pixels = Pixels::Transparent(20, 20);
    for (int y = 0; y < 20; ++y) {
      // The index picks the quarter: (12, 3) gives 0 * 2 + 1, green, and (3, 15) gives 1 * 2 + 0,
      // blue. Row 0 is the top of the picture.
      for (int x = 0; x < 20; ++x) pixels.at(x, y) = std::array{RED, GREEN, BLUE, WHITE}[y / 10 * 2 + x / 10];
    }
    pixels.SavePng(files.path() + "res/quarters.png");
    // Centred on (30, 30), the sprite covers 20 to 40 on both axes, so (25, 35) lies in its top
    // left quarter and (35, 25) in its bottom right. The tests probe these two points, well away
    // from the seams.
    return Show(Sprite::create("res/quarters.png", false), {30, 30});
  }

  // The rectangle is in the node's own coordinates, and nothing is drawn until the caller shows
  // the node or adds it to one that is shown.
  static std::shared_ptr<DrawNode> Box(const Rect& rect, Color4B color) {
    auto box = DrawNode::create();
    box->drawSolidRect(rect, color);
    return box;
  }

  Pixels Draw(SoftwareScreen& on) {
    on.Draw(director);
    return on.GetCanvas().ReadFrame();
  }
  Pixels Draw() { return Draw(screen); }
  // Speaks for the fixture's own screen, not for another one that a test passes to Draw.
  SdlCanvas::Stats Stats() { return screen.GetCanvas().GetStats(); }

  // The point is on the screen, y up.
  static testing::AssertionResult Has(const Pixels& frame, int x, int y, Color4B wanted) {
    // Turns y up into a row counted from the top: y = 35 reads row 64. The frame must therefore be
    // SIDE pixels high; frames of larger screens are judged by counts or by their ink box instead.
    const Color4B color = frame.at(x, SIDE - 1 - y);
    if (IsNear(color, wanted)) return testing::AssertionSuccess();
    // The unary plus promotes a channel to int, so that it prints as a number and not as a
    // character.
    return testing::AssertionFailure() << "it is " << +color.r << ' ' << +color.g << ' ' << +color.b;
  }

  SoftwareScreen screen{SIDE, SIDE};
};

// Two opposite corners are enough to tell the poses apart: a flip in x puts green at the top left,
// a flip in y blue, and a half turn white. Tinting multiplies, so red under a green tint turns
// black and white turns green. An opacity of 128 over black leaves 128 of 255. The turn of 80
// degrees is near enough to a quarter turn for both probes to stay inside their quarters, yet is
// no right angle.
TEST_F(SdlCanvasTest, DrawsAFrameInEveryPoseAndPaint) {
  const struct {
    const char* name;
    void (*change)(Sprite&);
    Color4B top_left;
    Color4B bottom_right;
  } cases[] = {
      {"plain", [](Sprite&) {}, RED, WHITE},
      {"flipped x", [](Sprite& sprite) { sprite.setFlippedX(true); }, GREEN, BLUE},
      {"negative scale", [](Sprite& sprite) { sprite.setScaleX(-2); }, GREEN, BLUE},
      {"flipped y", [](Sprite& sprite) { sprite.setFlippedY(true); }, BLUE, GREEN},
      {"half turn", [](Sprite& sprite) { sprite.setRotation(180); }, WHITE, RED},
      {"tinted",
       [](Sprite& sprite) {
         sprite.setColor({0, 255, 0});
       },
       BLACK, GREEN},
      {"faded", [](Sprite& sprite) { sprite.setOpacity(128); }, {128, 0, 0, 255}, {128, 128, 128, 255}},
      {"turned clockwise", [](Sprite& sprite) { sprite.setRotation(80); }, BLUE, GREEN},
      {"grey", [](Sprite& sprite) { sprite.setGrey(true); }, {76, 76, 76, 255}, WHITE},
  };
  for (const auto& [name, change, top_left, bottom_right] : cases) {
    const auto sprite = ShowQuarters();
    change(*sprite);
    const Pixels frame = Draw();
    EXPECT_TRUE(Has(frame, 25, 35, top_left)) << name;
    EXPECT_TRUE(Has(frame, 35, 25, bottom_right)) << name;
    // Without this the next pose would be drawn over the last one, and the faded sprite would
    // blend with old colours instead of black.
    sprite->removeFromParent();
  }
}

// A texture keeps what a blit set on it, and only what changed is set again.
TEST_F(SdlCanvasTest, EachFrameDrawsATextureInItsOwnTintAndOpacity) {
  // The order matters: the plain look comes back after a tint, after a fade and after both
  // together. A tint or opacity left on the texture would spoil the frame that follows it.
  const struct {
    Color3B tint;
    int opacity;
    Color4B top_left;
    Color4B bottom_right;
  } frames[] = {
      {{}, OPAQUE, RED, WHITE},
      {{0, 255, 0}, OPAQUE, BLACK, GREEN},
      {{}, OPAQUE, RED, WHITE},
      {{}, 128, {128, 0, 0, 255}, {128, 128, 128, 255}},
      {{0, 255, 0}, 128, BLACK, {0, 128, 0, 255}},
      {{}, OPAQUE, RED, WHITE},
  };
  // One sprite serves all the frames, so the same texture carries its state from each frame to the
  // next.
  const auto sprite = ShowQuarters();
  for (size_t i = 0; i < std::size(frames); ++i) {
    sprite->setColor(frames[i].tint);
    sprite->setOpacity(frames[i].opacity);
    const Pixels frame = Draw();
    EXPECT_TRUE(Has(frame, 25, 35, frames[i].top_left)) << "frame " << i;
    EXPECT_TRUE(Has(frame, 35, 25, frames[i].bottom_right)) << "frame " << i;
  }
}

// The software renderer cannot flip a blit, so it draws from a mirrored copy of just the frame.
TEST_F(SdlCanvasTest, FlippedFramesOfAnAtlasShowThemselvesAlone) {
  ShowQuarters()->removeFromParent();  // For its file.
  const auto atlas = std::make_shared<Texture>("", files.path() + "res/quarters.png", Size{20, 20});
  const auto show = [&](const Rect& part, Vec2 position) {
    // The part is measured from the atlas's top left corner, y down: {0, 0, 20, 10} is the upper
    // half, red beside green.
    const auto sprite = Sprite::create(Image{std::make_shared<SpriteFrame>("", atlas, part)});
    sprite->setFlippedX(true);
    return Show(sprite, position);
  };
  show({0, 0, 20, 10}, {30, 30});    // Red and green.
  show({10, 10, 10, 10}, {70, 70});  // White.
  show({5, 5, 10, 10}, {30, 70});    // A quarter of each.
  const Pixels frame = Draw();
  EXPECT_TRUE(Has(frame, 25, 30, GREEN));
  EXPECT_TRUE(Has(frame, 35, 30, RED));
  // The middle part covers 25 to 35 by 65 to 75 on the screen. Unflipped it would read red, green
  // over blue, white; mirrored it reads green, red over white, blue, in patches of 5 x 5.
  EXPECT_TRUE(Has(frame, 27, 72, GREEN));
  EXPECT_TRUE(Has(frame, 32, 72, RED));
  EXPECT_TRUE(Has(frame, 27, 67, WHITE));
  EXPECT_TRUE(Has(frame, 32, 67, BLUE));
  // The upper half gives 100 pixels each of red and green, and the middle part 25 of each. A
  // column taken from a neighbour in the atlas would upset these exact counts.
  for (const Color4B color : {RED, GREEN}) EXPECT_EQ(CountOf(frame, color), 100 + 25);
  EXPECT_EQ(CountOf(frame, BLUE), 25);
  EXPECT_EQ(CountOf(frame, WHITE), 100 + 25);
}

// The clear leaves out what opaque pictures drawn first cover; nothing of the last frame may stay.
TEST_F(SdlCanvasTest, EachFrameStartsBlackWhereNothingOpaqueCoversIt) {
  ShowQuarters()->removeFromParent();  // For its file.
  const auto atlas = std::make_shared<Texture>("", files.path() + "res/quarters.png", Size{20, 20});
  const auto frame_of = [&](const Rect& part) {
    return Sprite::create(Image{std::make_shared<SpriteFrame>("", atlas, part)});
  };
  // In the second case the sprite at (105, 60) covers x from 95 to 115, so 5 columns show: 50 red
  // pixels and 50 blue. Black is what remains after 400 for the first sprite, 100 for the cut one
  // and 2000 for the band, which gives 7500. The band is half blue over black, so it counts as
  // neither red nor black. The third frame lies wholly outside its 20 x 20 picture and draws
  // nothing.
  const struct {
    const char* name;
    std::vector<std::pair<NodePtr, Vec2>> nodes;
    int64_t red;
    int64_t black;
  } cases[] = {
      {"nothing", {}, 0, SIDE * SIDE},
      {"opaque pictures, then a translucent band",
       {{frame_of({0, 0, 20, 20}), {30, 30}},
        {frame_of({0, 0, 20, 20}), {105, 60}},  // Mostly off the screen.
        {Box({0, 80, SIDE, 20}, {Color3B{0, 0, 255}, 128}), {}}},
       100 + 50,
       SIDE * SIDE - 400 - 100 - SIDE * 20},
      {"a frame beyond its picture", {{frame_of({30, 30, 10, 10}), {50, 50}}}, 0, SIDE * SIDE},
  };
  // Shown first, so the nodes of each case lie above it. It is drawn once before each case to fill
  // the target with red, then hidden.
  const auto everywhere = Show(Box({0, 0, SIDE, SIDE}, RED));
  for (const auto& [name, nodes, red, black] : cases) {
    everywhere->setVisible(true);
    Draw();
    everywhere->setVisible(false);
    for (const auto& [node, position] : nodes) Show(node, position);
    const Pixels frame = Draw();
    EXPECT_EQ(CountOf(frame, RED), red) << name;
    EXPECT_EQ(CountOf(frame, BLACK), black) << name;
    for (const auto& [node, position] : nodes) node->removeFromParent();
  }
}

// What the last frame left must not show through the edges of an opaque picture that is scaled, moved
// between pixels, flipped or clipped: the clear leaves out what such a picture is taken to cover.
TEST_F(SdlCanvasTest, NothingOfTheLastFrameShowsAroundOpaquePictures) {
  Pixels blue = Pixels::Transparent(20, 20);
  // The picture is a single opaque colour, so a pixel around its edge that is neither cleared nor
  // covered can be recognised by the red beneath.
  for (Color4B& color : blue.colors) color = BLUE;
  blue.SavePng(files.path() + "res/blue.png");
  const auto everywhere = Show(Box({0, 0, SIDE, SIDE}, RED));
  const struct {
    const char* name;
    void (*change)(Sprite&);
  } cases[] = {
      {"plain", [](Sprite&) {}},
      {"between pixels", [](Sprite& sprite) { sprite.setPosition(30.37, 41.61); }},
      {"scaled up", [](Sprite& sprite) { sprite.setScale(1.37); }},
      {"scaled down", [](Sprite& sprite) { sprite.setScale(0.61, 0.43); }},
      {"stretched and between pixels",
       [](Sprite& sprite) {
         sprite.setScale(2.71, 1.13);
         sprite.setPosition(47.49, 50.51);
       }},
      {"flipped and scaled",
       [](Sprite& sprite) {
         sprite.setFlippedX(true);
         sprite.setScale(1.7);
       }},
      {"half turn", [](Sprite& sprite) { sprite.setRotation(180); }},
      {"off the edge", [](Sprite& sprite) { sprite.setPosition(-3.3, 97.7); }},
      {"tinted",
       [](Sprite& sprite) {
         sprite.setColor({0, 0, 200});
       }},
  };
  for (const auto& [name, change] : cases) {
    everywhere->setVisible(true);
    Draw();
    everywhere->setVisible(false);
    const auto sprite = Show(Sprite::create("res/blue.png", false), {40, 40});
    change(*sprite);
    const Pixels frame = Draw();
    EXPECT_EQ(CountOf(frame, RED), 0) << name;
    // The largest picture here is about 54 x 23 pixels, so most of the screen must be black. This
    // also rules out a frame without red that merely kept something else.
    EXPECT_GT(CountOf(frame, BLACK), SIDE * SIDE / 2) << name;
    sprite->removeFromParent();
  }

  // Clipped by a scroll view inside a scroll view.
  const auto outer = Show(Node::create(), {10, 10});
  const auto inner = Node::create();
  for (const NodePtr& node : {outer, inner}) {
    node->setContentSize({40, 40});
    node->setClippingEnabled(true);
  }
  // The outer clip spans 10 to 50 on both axes and the inner one starts at (40, 30). They share 40
  // to 50 by 30 to 50, which is the 10 x 20 counted below.
  inner->setPosition(30, 20);
  outer->addChild(inner);
  const auto sprite = Sprite::create("res/blue.png", false);
  // At five times its size the picture is 100 x 100 around (40, 30) and so reaches past the shared
  // clip on all sides.
  sprite->setScale(5);
  inner->addChild(sprite);
  everywhere->setVisible(true);
  Draw();
  everywhere->setVisible(false);
  const Pixels frame = Draw();
  EXPECT_EQ(CountOf(frame, RED), 0);
  EXPECT_EQ(CountOf(frame, BLUE), 10 * 20);
}

// A flipped frame is cut from a mirrored copy of itself alone, however it is posed and painted.
TEST_F(SdlCanvasTest, FlippedFramesAtTheAtlasEdgesKeepTheirPoseAndPaint) {
  ShowQuarters()->removeFromParent();  // For its file.
  const auto atlas = std::make_shared<Texture>("", files.path() + "res/quarters.png", Size{20, 20});
  const auto frame_of = [&](const Rect& part) {
    const auto sprite = Sprite::create(Image{std::make_shared<SpriteFrame>("", atlas, part)});
    sprite->setFlippedX(true);
    return sprite;
  };
  // Each frame touches a border of the atlas, where cutting from a mirrored copy at the wrong
  // offset would miss the picture or take a neighbour's pixels.
  const auto left = Show(frame_of({0, 10, 10, 10}), {30, 30});  // Blue, on the left edge.
  left->setScale(1.5);
  const auto right = Show(frame_of({10, 0, 10, 10}), {70, 70});  // Green, on the right edge.
  right->setGrey(true);
  const auto corner = Show(frame_of({10, 10, 10, 10}), {70, 30});  // White, in the corner.
  corner->setColor({255, 0, 0});
  const auto wide = Show(frame_of({0, 0, 20, 10}), {30, 70});  // Red and green.
  // Becomes 10 wide and 20 high, x from 25 to 35 and y from 60 to 80, with 5 columns of green on
  // the left and 5 of red on the right.
  wide->setScale(0.5, 2);
  const Pixels frame = Draw();
  EXPECT_EQ(CountOf(frame, BLUE), 15 * 15);
  const Color4B grey_green = GreyOf(GREEN);
  EXPECT_EQ(CountOf(frame, grey_green), 100);
  EXPECT_TRUE(Has(frame, 70, 70, grey_green));
  EXPECT_TRUE(Has(frame, 67, 27, RED));
  EXPECT_TRUE(Has(frame, 27, 72, GREEN));
  EXPECT_TRUE(Has(frame, 32, 72, RED));
  // 100 from the white corner tinted red, and 5 * 20 from the narrowed frame.
  EXPECT_EQ(CountOf(frame, RED), 100 + 5 * 20);
  EXPECT_EQ(CountOf(frame, GREEN), 5 * 20);
  // The one white frame was tinted, so white here would mean a lost tint or a piece of the wrong
  // quarter.
  EXPECT_EQ(CountOf(frame, WHITE), 0);
}

TEST_F(SdlCanvasTest, APictureBetweenPixelsStaysSharp) {
  // The edges would fall at 20.5 and 39.5 and similar half pixels. Each colour still fills exactly
  // 100 pixels, so the picture is set on whole pixels and the quarters do not blend at their
  // seams.
  ShowQuarters()->setPosition(30.5, 29.5);
  const Pixels frame = Draw();
  for (const Color4B color : {RED, GREEN, BLUE, WHITE}) EXPECT_EQ(CountOf(frame, color), 100);
}

// Turned sprites go as triangles on every renderer, as all sprites do on a graphics card.
TEST_F(SdlCanvasTest, TrianglesOfOneTextureShareADrawCallAndKeepTheirOrder) {
  for (int i = 0; i < 10; ++i) ShowQuarters()->setRotation(10);
  Draw();
  EXPECT_EQ(Stats().draw_calls, 1);
  // Added last, the box has to end up over the ten batched sprites. If their triangles were sent
  // after it, the count would fall short of the full screen.
  Show(Box({0, 0, SIDE, SIDE}, GREEN));
  EXPECT_EQ(CountOf(Draw(), GREEN), SIDE * SIDE);
}

TEST_F(SdlCanvasTest, NestedClipsNarrowAndThenWidenAgain) {
  const auto outer = Show(Node::create(), {10, 10});
  const auto inner = Node::create();
  for (const NodePtr& node : {outer, inner}) {
    node->setContentSize({40, 40});
    node->setClippingEnabled(true);
  }
  inner->setPosition(30, 20);
  inner->addChild(Box({-100, -100, 300, 300}, RED));
  outer->addChild(inner);
  // Added after the inner node, this strip lies at y from 10 to 15, outside the inner clip. It
  // shows 40 x 5 pixels only if the outer clip is back in force once the inner node is done.
  outer->addChild(Box({-100, 0, 300, 5}, GREEN));
  // Lies outside both clips, so it shows only if no clip outlives its node.
  Show(Box({90, 90, 10, 10}, BLUE));
  const Pixels frame = Draw();
  EXPECT_TRUE(Has(frame, 40, 30, RED));
  EXPECT_EQ(CountOf(frame, RED), 10 * 20);
  EXPECT_EQ(CountOf(frame, GREEN), 40 * 5);
  EXPECT_EQ(CountOf(frame, BLUE), 10 * 10);
}

TEST_F(SdlCanvasTest, AMaskShowsItsChildrenWhereTheStencilPassesTheThreshold) {
  Show(Box({0, 0, SIDE, SIDE}, BLUE));
  const auto stencil = Box({10, 10, 20, 20}, WHITE);
  // An alpha of 100 is about 0.39, which passes until the threshold is raised to 0.5. Each square
  // has 400 pixels, hence 800 first and 400 afterwards.
  stencil->drawSolidRect({50, 50, 20, 20}, {Color3B{}, 100});
  const auto mask = Show(ClippingNode::create(stencil));
  mask->addChild(Box({0, 0, SIDE, SIDE}, RED));
  EXPECT_EQ(CountOf(Draw(), RED), 800);
  mask->setAlphaThreshold(0.5);
  EXPECT_EQ(CountOf(Draw(), BLUE), SIDE * SIDE - 400);
  mask->setInverted(true);
  EXPECT_EQ(CountOf(Draw(), RED), SIDE * SIDE - 400);
  EXPECT_TRUE(Has(Draw(), 15, 15, BLUE));

  // Without a stencil nothing is masked in: an inverted mask shows its children everywhere, a
  // plain one nowhere.
  mask->setStencil(nullptr);
  EXPECT_EQ(CountOf(Draw(), RED), SIDE * SIDE);
  mask->setInverted(false);
  EXPECT_EQ(CountOf(Draw(), RED), 0);
}

// A mask within a stencil is part of that stencil, with what the stencil drew before it.
TEST_F(SdlCanvasTest, AMaskInAStencilLeavesTheRestOfTheStencilItsPlace) {
  const auto stencil = Node::create();
  stencil->addChild(Box({10, 10, 20, 20}, WHITE));
  const auto inner = ClippingNode::create(Box({60, 60, 20, 20}, WHITE));
  // The inner mask cuts this 40 x 40 box down to its own 20 x 20. With the separate square that
  // makes 400 + 400; uncut it would make 2000.
  inner->addChild(Box({50, 50, 40, 40}, WHITE));
  stencil->addChild(inner);
  const auto mask = Show(ClippingNode::create(stencil));
  mask->addChild(Box({0, 0, SIDE, SIDE}, RED));
  const Pixels frame = Draw();
  EXPECT_EQ(CountOf(frame, RED), 800);
  // This square was drawn before the inner mask, so it would be lost if the inner mask began the
  // stencil anew.
  EXPECT_TRUE(Has(frame, 15, 15, RED));
  EXPECT_TRUE(Has(frame, 75, 75, RED));
}

TEST_F(SdlCanvasTest, AWindowOfAnotherShapeShowsTheWholeScreenBetweenBars) {
  Show(Box({-500, -500, 1000, 1000}, RED));
  // The window is 300 x 200 for a design of 100 x 100. The smaller ratio, 2, sets the scale, so
  // the picture is 200 wide with (300 - 200) / 2 = 50 of bar on each side. The red box reaches far
  // beyond the design area, and the bars must stay black all the same.
  SoftwareScreen wide(3 * SIDE, 2 * SIDE);
  const SDL_Rect ink = InkOf(Draw(wide));
  EXPECT_EQ(Rect(ink.x, ink.y, ink.w, ink.h), Rect(50, 0, 200, 200));
}

TEST_F(SdlCanvasTest, TextFillsItsBoxAndIsRasterisedAtTheWindowsResolution) {
  const auto text = Show(XText::create("国国国", "res/fonts/default.ttf", 20), {50, 50});
  // Three full-width glyphs of size 20 make 60. The ink is a little narrower because glyphs do not
  // fill their cells to the edge.
  EXPECT_EQ(text->getContentSize().width, 60);
  const SDL_Rect ink = InkOf(Draw());
  EXPECT_NEAR(ink.x + ink.w / 2.0, 50, 1);
  EXPECT_NEAR(ink.y + ink.h / 2.0, 50, 2);
  EXPECT_NEAR(ink.w, 58, 2);

  // A small raster that was stretched would be mostly blur.
  SoftwareScreen large(4 * SIDE, 4 * SIDE);
  const Pixels frame = Draw(large);
  const int64_t inked = std::ssize(frame.colors) - CountOf(frame, BLACK);
  // At four times the scale, sharp strokes are mostly solid white with thin soft edges, while
  // enlarged small glyphs would be mostly in-between shades.
  EXPECT_GT(CountOf(frame, WHITE), inked * 2 / 3);
}

TEST_F(SdlCanvasTest, AnOutlineSurroundsTheGlyphsAndAShadowFallsBesideThem) {
  const auto text = Show(XText::create("国", "", 40), {50, 50});
  const SDL_Rect plain = InkOf(Draw());
  text->enableOutline(RED, 2);
  const SDL_Rect outlined = InkOf(Draw());
  // Two pixels on each side move the corner by 2 and add 4 to each dimension.
  EXPECT_EQ(Rect(outlined.x, outlined.y, outlined.w, outlined.h),
            Rect(plain.x - 2, plain.y - 2, plain.w + 4, plain.h + 4));
  text->enableShadow(BLUE, {3, -5});
  const Pixels frame = Draw();
  const SDL_Rect shadowed = InkOf(frame);
  // The offset is y up, so -5 falls downwards. In the frame's y down coordinates the corner stays
  // put while the box grows by 3 to the right and 5 at the bottom.
  EXPECT_EQ(Rect(shadowed.x, shadowed.y, shadowed.w, shadowed.h),
            Rect(outlined.x, outlined.y, outlined.w + 3, outlined.h + 5));
  for (const Color4B color : {WHITE, RED, BLUE}) EXPECT_GT(CountOf(frame, color), 0);
}

TEST_F(SdlCanvasTest, MovingOrFadingATextDoesNotRasteriseItAgain) {
  const auto text = Show(XText::create("名字", "", 20), {50, 50});
  Draw();
  text->setPosition(40.3, 60);
  text->setOpacity(100);
  Draw();
  // The count runs on across frames: still 1 after a second frame at another place and opacity. A
  // change of colour does cost a new raster.
  EXPECT_EQ(Stats().text_rasters, 1);
  text->setColor({255, 0, 0});
  Draw();
  EXPECT_EQ(Stats().text_rasters, 2);
}

TEST_F(SdlCanvasTest, AnUploadGoesWithItsTexture) {
  ShowQuarters();
  Draw();
  EXPECT_GT(Stats().image_bytes, 0u);
  director.Reset();
  Draw();
  // Resetting the director drops the scene and its textures, and after one more frame no image
  // bytes may remain.
  EXPECT_EQ(Stats().image_bytes, 0u);
}

TEST_F(SdlCanvasTest, ADamagedImageIsReportedOnceAndAbsurdNodesAreSurvived) {
  const test::LogCapture log;
  Show(Sprite::create(PHOTO, false), {50, 50});  // Its file has a header and no pixels.
  // Zero, negative, huge, infinite and not a number, each tried as font size, scale and shadow
  // offset. The text with \xff also holds a byte that is never valid UTF-8.
  for (const double absurd : {0.0, -5.0, 1e30, HUGE_VAL, std::nan("")}) {
    Show(XText::create("字", "", absurd), {50, 50});
    Show(XText::create("字", "", 20), {50, 50})->setScale(absurd);
    Show(XText::create("\xff\t字", "", 20), {50, 50})->enableShadow(RED, {absurd, absurd});
    ShowQuarters()->setScale(absurd);
  }
  // A normal sprite on top of them all proves that the rest of the frame is still drawn.
  ShowQuarters();
  Draw();
  // This draws a second time, so the single log entry below shows that the damaged image is not
  // reported again with each frame.
  EXPECT_TRUE(Has(Draw(), 25, 35, RED));
  EXPECT_EQ(log.Count("cannot decode the image"), 1);
}

}  // namespace
}  // namespace ostrel
