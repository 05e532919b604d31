#include "client/preload/LoadingScreen.h"

#include "client/Globals.h"
#include "client/preload/ContentPaths.h"
#include "client/preload/LoadingNotes.h"
#include "client/preload/MainProber.h"
#include "client/sdk/ChannelFiles.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

constexpr const char* CHANNEL_BACKGROUND = "agentres/loading_bg.jpg";
constexpr const char* BACKGROUND = "res/xui/login/loading_bg_first.jpg";
constexpr const char* NOTE_FONT = "res/fonts/FZHTJT.ttf";
constexpr double NOTE_FONT_SIZE = 22;
constexpr double VERSION_FONT_SIZE = 20;

constexpr Vec2 LOGO_OFFSET{-240, 160};  // From the centre of the screen.
constexpr double BAR_Y = 90;
constexpr double NOTE_Y = 48;
constexpr double ROW_Y = 132;
// Where each label of the row ends and its value begins, from the middle of the screen.
constexpr double SPEED_X = -290;
constexpr double SIZE_X = -20;
constexpr double PERCENTAGE_X = 330;
constexpr double VERSION_MARGIN = 8;

constexpr Vec2 ENDS_AT_POSITION{1, 0.5};
constexpr Vec2 STARTS_AT_POSITION{0, 0.5};
constexpr Vec2 BOTTOM_RIGHT{1, 0};

constexpr int ENDLESS = 0;
constexpr double TAIL_FRAME_SECONDS = 0.17;
constexpr double TAIL_SCALE = 1.5;

template <class T>
std::shared_ptr<T> Place(Node& parent, std::shared_ptr<T> node, Vec2 position, std::string name = {}) {
  node->setPosition(position);
  node->setName(std::move(name));
  parent.addChild(node);
  return node;
}

// A missing picture is logged and leaves a blank: start-up must go on, since the update may bring it.
template <class T>
std::shared_ptr<T> WithPicture(const std::string& path) {
  auto widget = T::create();
  widget->loadTexture(path, /*is_plist=*/false);
  return widget;
}

std::shared_ptr<XText> OutlinedText(std::string text, Vec2 anchor, double font_size = NOTE_FONT_SIZE) {
  auto label = XText::create(std::move(text), NOTE_FONT, font_size);
  label->enableOutline();
  label->setAnchorPoint(anchor);
  return label;
}

std::string VersionText() {
  const auto assets = Json::Parse(FileUtils::Instance->getStringFromFile(InstalledCopy(VERSION_FILE_KEY)));
  if (!assets) return "";
  const std::string& package = GLOBAL_CONFIG.package_info.version;
  return fmt::format("v.1.{}.{}", package.empty() ? "0" : package, (*assets)["version"].AsString());
}

}  // namespace

std::unique_ptr<LoaderView> LoadingScreen::Create() {
  return Director::Instance != nullptr ? std::make_unique<LoadingScreen>() : nullptr;
}

LoadingScreen::LoadingScreen() {
  const Size screen = Director::Instance->getWinSize();
  const double middle = screen.width / 2;
  layer_ = XLayout::create(screen.width, screen.height);
  Director::Instance->getGameScene().addChildToRenderGroup(layer_, GRQ_UI_UP);

  AddBackdrop(screen);
  AddBar({middle, BAR_Y});
  AddRow({middle, ROW_Y});
  note_ = Place(*layer_, OutlinedText("", ANCHOR_CENTER), {middle, NOTE_Y}, "note");
  Place(*layer_, OutlinedText(VersionText(), BOTTOM_RIGHT, VERSION_FONT_SIZE),
        {screen.width - VERSION_MARGIN, VERSION_MARGIN}, "version");
}

LoadingScreen::~LoadingScreen() {
  layer_->removeFromParent();
}

void LoadingScreen::AddBackdrop(Size screen) {
  const Vec2 centre{screen.width / 2, screen.height / 2};
  const char* background =
      FileUtils::Instance->isFileExist(CHANNEL_BACKGROUND) ? CHANNEL_BACKGROUND : BACKGROUND;
  const Vec2 stretch = MainProber::GetWinSizeScale();
  Place(*layer_, WithPicture<XImage>(background), centre)->setScale(stretch.x, stretch.y);
  Place(*layer_, WithPicture<XImage>(getLogoPath()), centre + LOGO_OFFSET);
}

void LoadingScreen::AddBar(Vec2 centre) {
  Place(*layer_, WithPicture<XImage>("res/xui/login/loading.png"), centre);
  bar_ = Place(*layer_, WithPicture<XLoadingBar>("res/xui/login/loading_progress.png"), centre, "bar");
  bar_->setPercent(0);
  Place(*layer_, WithPicture<XImage>("res/xui/login/loading_up.png"), centre);
  tail_ = Place(*layer_,
                AnimateSprite::create("res/effect_ui/990.png", "effect_ui_990", ENDLESS, TAIL_FRAME_SECONDS),
                {bar_->getBoundingBox().origin().x, centre.y}, "tail");
  tail_->setScale(TAIL_SCALE);
}

void LoadingScreen::AddRow(Vec2 centre) {
  row_ = Place(*layer_, Node::create(), centre, "row");
  row_->setVisible(false);
  const auto add_value = [this](const char* label, double x, const char* name) {
    Place(*row_, OutlinedText(label, ENDS_AT_POSITION), {x, 0});
    return Place(*row_, OutlinedText("", STARTS_AT_POSITION), {x, 0}, name);
  };
  speed_ = add_value("下载速度：", SPEED_X, "speed");
  size_ = add_value("当前更新：", SIZE_X, "size");
  percentage_ = add_value("总进度：", PERCENTAGE_X, "percentage");
}

void LoadingScreen::StartTask(LoaderTask& task) {
  if (!note_view_) note_view_ = NoteView::Start(task, *this);
}

void LoadingScreen::StopTask(LoaderTask& /*task*/) {
  if (const auto view = std::move(note_view_)) {
    view->Update();
    view->Finish();
  }
}

void LoadingScreen::Update() {
  if (note_view_) note_view_->Update();
  progress_.Update(NOW_TIME);
  bar_->setPercent(progress_.shown());
  tail_->setPositionX(bar_->getBoundingBox().origin().x +
                      bar_->getContentSize().width * progress_.shown() / LoadingProgress::FULL);
}

void LoadingScreen::SetNote(const std::string& note) {
  note_->setString(note);
}

void LoadingScreen::SetRow(const DownloadRow& row) {
  speed_->setString(row.speed);
  size_->setString(row.size);
  percentage_->setString(row.percentage);
}

void LoadingScreen::SetRowVisible(bool visible) {
  row_->setVisible(visible);
}

}  // namespace ostrel
