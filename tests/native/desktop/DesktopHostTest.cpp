/*
 * Runs the desktop host with a real SDL event queue and checks how window events become touches,
 * keys, text and life-cycle calls in the game. Events are pushed into the queue and handled by the
 * next step of the host. The client and the edit box note what reaches them. SDL counts y
 * downwards from the top of the window while the game counts it upwards, so most clicks here are
 * given in turned coordinates. A second fixture puts alert dialogs over the game and checks which
 * side gets the input.
 */
#include "native/desktop/DesktopHost.h"

#include <gmock/gmock.h>

#include "engine/GameScene.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XScrollView.h"
#include "support/LogCapture.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using enum XuiTouchEventType;

// A client that asks for a small window and notes what it is told.
class Listener : public ClientEntry {
 public:
  Listener(std::vector<std::string>& news, Size size) : news_(news), size_(size) {}

  void Start() override {
    HostAdapter::Instance->createWindow("Test", size_);
    Director::Instance->setDesignResolutionSize(size_);
  }
  void EnterBackground() override { news_.push_back("background"); }
  void EnterForeground() override { news_.push_back("foreground"); }
  bool NetStateChanged(int) override { return true; }
  void MemoryWarning() override {}
  void OnError(const std::string& message) override { news_.push_back(message); }

 private:
  std::vector<std::string>& news_;
  Size size_;
};

// The real host on SDL's drivers that show and play nothing, with an edit box in the top-left quarter.
class DesktopHostTest : public testing::Test {
 protected:
  void SetUp() override {
    host = DesktopHost::Create({.data_path = data.path()});
    ASSERT_TRUE(host);
    host->Launch([this] { return std::make_unique<Listener>(news, window_size); });
    ASSERT_TRUE(host->OpenWindow());
    // Centred on (50, 75) and 100 by 50 in size, the box covers x 0 to 100 and y 50 to 100. In the
    // 100 high window that is the upper half, so a click at (50, 25) hits its centre.
    box = EditBox::create({100, 50}, "");
    box->setPosition(50, 75);
    box->addTouchEventListener(
        [this](Widget&, XuiTouchEventType type, const Touch&) { touches.push_back(type); });
    HostAdapter::GetGameScene().addChildToRenderGroup(box, GRQ_UI);
    host->Step();
  }

  void Send(SDL_Event event) {
    // One step for each event: tests that count frames rely on it.
    SDL_PushEvent(&event);
    host->Step();
  }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    Send({.button = {.type = type, .button = button, .x = x, .y = y}});
  }
  void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    Mouse(SDL_MOUSEBUTTONDOWN, x, y, button);
    Mouse(SDL_MOUSEBUTTONUP, x, y, button);
  }
  void Key(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    Send({.key = {.type = type, .keysym = {.sym = key, .mod = modifiers}}});
  }
  void Window(Uint8 what) { Send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }

  Size window_size{200, 100};
  test::ScopedVariable video{"SDL_VIDEODRIVER", "dummy"};
  test::ScopedVariable audio{"SDL_AUDIODRIVER", "dummy"};
  test::LogCapture log;
  test::TempDir data;
  std::vector<std::string> news;
  std::vector<XuiTouchEventType> touches;
  // Declared after the log, the data folder and the notes because members are destroyed in reverse
  // order; the client writes to news through a reference, so the host has to go first.
  std::unique_ptr<DesktopHost> host;
  std::shared_ptr<EditBox> box;
};

TEST_F(DesktopHostTest, TheLeftButtonTouchesWhatIsDrawnUnderItAlsoAfterAResize) {
  // Window y 75 is y 25 in the game, below the box. The right button is then tried on the box
  // itself.
  Click(50, 75);
  Click(50, 25, SDL_BUTTON_RIGHT);
  EXPECT_THAT(touches, ElementsAre());
  Click(50, 25);
  EXPECT_THAT(std::exchange(touches, {}), ElementsAre(Began, Ended));

  SDL_SetWindowSize(SDL_GetWindowFromID(1), 600, 200);  // Twice as large, between bars of 100.
  host->Step();
  // This point now lies in the left bar.
  Click(50, 25);
  EXPECT_THAT(touches, ElementsAre());
  // Without the bar and the scale of 2 this is x (290 - 100) / 2 = 95 and y 90 / 2 = 45 from the
  // top, so y 55 in the game, just inside the box.
  Click(290, 90);
  EXPECT_THAT(touches, ElementsAre(Began, Ended));
}

TEST_F(DesktopHostTest, TheKeyboardEditsTheFocusedBox) {
  EXPECT_FALSE(SDL_IsTextInputActive());
  Click(50, 25);
  EXPECT_TRUE(SDL_IsTextInputActive());
  Send({.text = {.type = SDL_TEXTINPUT, .text = "a你好"}});
  // Removes the whole last character, although it takes three bytes in UTF-8.
  Key(SDL_KEYDOWN, SDLK_BACKSPACE);
  PlatformAdapter::Instance->CopyStrToClipboard("们");
  Key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL);
  Key(SDL_KEYDOWN, SDLK_RETURN);
  EXPECT_EQ(box->getText(), "a你们");
  // Return ends the editing, and text input is switched off with it.
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DesktopHostTest, EscapeIsTheOnlyBackKeyAndF1KeepsItsCode) {
  std::vector<int> keys;
  const Subscription watch =
      Director::Instance->getInput().key_released.Connect([&](int key) { keys.push_back(key); });
  Key(SDL_KEYUP, SDLK_ESCAPE);
  // A C key whose scancode has the same number as the game's BACK. It must arrive under some other
  // code, or an ordinary key would act as the back key.
  Send({.key = {.type = SDL_KEYUP,
                .keysym = {.scancode = static_cast<SDL_Scancode>(KeyCode::BACK), .sym = SDLK_c}}});
  Key(SDL_KEYUP, SDLK_F1);
  EXPECT_THAT(keys, ElementsAre(KeyCode::BACK, testing::Ne(KeyCode::BACK), KeyCode::F1));
}

TEST_F(DesktopHostTest, TheWheelTurnsTheSameWayWhenTheSystemReportsItReversed) {
  const auto view = XScrollView::create(ScrollDir::Vertical);
  view->setContentWH(200, 50);
  view->setInnerContainerSize({200, 300});
  HostAdapter::GetGameScene().addChildToRenderGroup(view, GRQ_UI);
  const double top = view->getInnerPosition().y;
  Send({.wheel = {.type = SDL_MOUSEWHEEL, .y = -1, .preciseY = -1, .mouseX = 100, .mouseY = 75}});
  const double step = view->getInnerPosition().y - top;
  // A flipped event carries the opposite sign for the same turn of the wheel, so y 1 here has to
  // scroll as far and in the same direction as -1 did above.
  Send({.wheel = {.type = SDL_MOUSEWHEEL,
                  .y = 1,
                  .direction = SDL_MOUSEWHEEL_FLIPPED,
                  .preciseY = 1,
                  .mouseX = 100,
                  .mouseY = 75}});
  EXPECT_GT(step, 0);
  EXPECT_DOUBLE_EQ(view->getInnerPosition().y, top + 2 * step);
}

TEST_F(DesktopHostTest, LosingTheFocusCancelsTheTouchAndIsTheBackground) {
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 25);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  // The touch has already been cancelled, so this release must not add an Ended.
  Mouse(SDL_MOUSEBUTTONUP, 50, 25);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Gaining the focus twice is reported to the client once.
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_THAT(touches, ElementsAre(Began, Canceled));
  EXPECT_THAT(news, ElementsAre("background", "foreground"));
}

TEST_F(DesktopHostTest, AFaultInAListenerGoesToTheErrorHook) {
  // The exception must not leave the step; its text arrives through OnError.
  box->addClickEventListener([](auto&&...) { throw std::runtime_error("fault"); });
  Click(50, 25);
  EXPECT_THAT(news, ElementsAre("fault"));
}

TEST_F(DesktopHostTest, ClosingTheWindowEndsTheGameEvenInTheBackground) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  // Quitting must work even while the director's animation is stopped.
  Director::Instance->stopAnimation();
  Send({.type = SDL_QUIT});
  EXPECT_FALSE(host->IsRunning());
}

// A window as large as the screen the dialogs are made for, whose pixels are design points. The edit box is
// in the bottom-left corner, well clear of a dialog.
class DesktopHostDialogTest : public DesktopHostTest {
 protected:
  // Set in the constructor because SetUp, which runs after it, opens the window with this size.
  DesktopHostDialogTest() { window_size = {960, 640}; }

  AlertPanel& Alerts() { return static_cast<DesktopPlatform&>(*PlatformAdapter::Instance).GetAlerts(); }

  void Open(const AlertFormat& format) {
    PlatformAdapter::Instance->OpenAlertDialog(
        format, [this](const std::string& result) { results.push_back(result); });
  }

  void ClickButton(const char* result) {
    for (const AlertPanel::Button& button : Alerts().Lay({960, 640}).buttons) {
      const Vec2 center = button.box.center();
      // The layout counts y from the bottom and SDL from the top, hence the subtraction. Returning
      // here also skips the failure below, which is meant for a button that was not found.
      if (std::string_view(button.result) == result) return Click(center.x, 640 - center.y);
    }
    FAIL() << "no button " << result;
  }

  static constexpr int BOX_X = 50;
  // The centre of the edit box, 75 above the bottom, as SDL counts it.
  static constexpr int BOX_Y = 640 - 75;
  std::vector<std::string> results;
};

TEST_F(DesktopHostDialogTest, TheGameGoesOnBehindADialogButGetsNoneOfItsInput) {
  int frames = 0;
  HostAdapter::Instance->setUpdateHandler([&](double) { ++frames; });
  std::vector<int> keys;
  const Subscription watch =
      Director::Instance->getInput().key_released.Connect([&](int key) { keys.push_back(key); });

  // The touch is still down when the dialog opens. The game must see it cancelled, and neither the
  // release nor the click after it.
  Mouse(SDL_MOUSEBUTTONDOWN, BOX_X, BOX_Y);
  Open({"版本更新", "版本过低，请下载安装最新安装包", "下载", "退出", false});
  for (int i = 0; i < 5; ++i) host->Step();
  // One frame for the mouse press and five from the loop: the game is still updated behind the
  // dialog.
  EXPECT_EQ(frames, 6);
  Mouse(SDL_MOUSEBUTTONUP, BOX_X, BOX_Y);
  Click(BOX_X, BOX_Y);
  Key(SDL_KEYUP, SDLK_F1);
  Send({.text = {.type = SDL_TEXTINPUT, .text = "a"}});
  EXPECT_THAT(touches, ElementsAre(Began, Canceled));
  EXPECT_THAT(keys, ElementsAre());
  EXPECT_TRUE(Alerts().HasDialog());

  // Escape answers the dialog, and its release is no back key to the game.
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  // The dialog has gone by now, but the release belongs to the press that answered it and is kept
  // from the game too.
  Key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_THAT(results, ElementsAre(PlatformAdapter::NEGATIVE));
  EXPECT_THAT(keys, ElementsAre());
  Click(BOX_X, BOX_Y);
  // With no dialog involved, the same release is the back key again.
  Key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_THAT(touches, ElementsAre(Began, Canceled, Began, Ended));
  EXPECT_THAT(keys, ElementsAre(KeyCode::BACK));
  // Ten more events were sent since the count of 6, each with its own frame.
  EXPECT_EQ(frames, 16);
}

TEST_F(DesktopHostDialogTest, AButtonAnswersOnceAndTheWindowsCloseButtonDoesNot) {
  Open({"版本更新", "版本过低，请下载安装最新安装包", "下载", "退出", false});
  Open({"提示", "是否退出游戏", "确定", "取消", true});
  // While a dialog is open the close request neither ends the game nor answers a dialog, and the
  // click in the corner does not cancel the first one.
  Send({.type = SDL_QUIT});
  Click(5, 5);
  EXPECT_TRUE(host->IsRunning());
  EXPECT_THAT(results, ElementsAre());
  EXPECT_EQ(Alerts().GetShown().title, "版本更新");

  ClickButton(PlatformAdapter::POSITIVE);
  Click(5, 5);  // Cancels the next one.
  EXPECT_THAT(results, ElementsAre(PlatformAdapter::POSITIVE, PlatformAdapter::NEGATIVE));
  // With both dialogs answered, the same request ends the game.
  Send({.type = SDL_QUIT});
  EXPECT_FALSE(host->IsRunning());
}

TEST(DesktopPlatformTest, OnlyWebAddressesReachTheBrowser) {
  // The scheme may be in capitals, and the rest may hold characters beyond ASCII.
  for (const char* url : {"http://127.0.0.1:8888/pay?a=1&b=2", "HTTPS://example.com/公告"}) {
    EXPECT_TRUE(DesktopPlatform::IsWebAddress(url)) << url;
  }
  // Refused are an address with nothing after the scheme, other schemes, plain paths, options, and
  // a space or line break at the start or further in.
  for (const char* url : {"", "http://", "file:///etc/passwd", "/usr/bin/xterm", "--help", "httpx://a",
                          " http://a", "http://a --flag", "http://a\nb"}) {
    EXPECT_FALSE(DesktopPlatform::IsWebAddress(url)) << url;
  }
}

}  // namespace
}  // namespace ostrel
