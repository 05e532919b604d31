#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/Sprite.h"
#include "engine/widgets/XText.h"
#include "native/desktop/SoftwareScreen.h"
#include "native/desktop/TextRaster.h"
#include "native/headless/RecordingCanvas.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

constexpr int WIDTH = 1136;
constexpr int HEIGHT = 640;
constexpr int TILE_COLUMNS = 4;
constexpr int TILE_ROWS = 3;
constexpr int TILE_SIZE = 300;
constexpr int LAYERS = 6;
constexpr int SPRITES_PER_LAYER = 50;
constexpr int BOARDS = 100;
constexpr int FRAME_WIDTH = 84;  // That of a role's body.
constexpr int FRAME_HEIGHT = 120;
constexpr int FRAMES_PER_SHEET = 6;
constexpr double MOST_RATIO_TO_PLAIN = 1.03;
constexpr int FRAMES = 200;  // Timed in every run, so that the median is never that of a few.

Color4B Mottled(int x, int y, int alpha) {
  return {x % OPAQUE, y % OPAQUE, (x ^ y) % OPAQUE, alpha};
}

Pixels Tile() {
  Pixels tile = Pixels::Transparent(TILE_SIZE, TILE_SIZE);
  for (int y = 0; y < tile.height; ++y) {
    for (int x = 0; x < tile.width; ++x) tile.at(x, y) = Mottled(x, y, OPAQUE);
  }
  return tile;
}

// Each frame is a soft-edged oval that touches its four sides.
Pixels Sheet() {
  constexpr double EDGE_STEEPNESS = 10;
  Pixels sheet = Pixels::Transparent(FRAME_WIDTH * FRAMES_PER_SHEET, FRAME_HEIGHT);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      const double radius = std::hypot(2.0 * (x % FRAME_WIDTH) / FRAME_WIDTH - 1, 2.0 * y / FRAME_HEIGHT - 1);
      sheet.at(x, y) = Mottled(x, y, static_cast<int>((1 - radius) * EDGE_STEEPNESS * OPAQUE));
    }
  }
  return sheet;
}

// A crowd on a map: tiles, layers of figures with a sheet each and every other one mirrored, and name boards.
class Crowd {
 public:
  Crowd() {
    director.setFrameSize({WIDTH, HEIGHT});
    director.setTextMetrics(std::make_unique<Fonts>());
    for (int i = 0; i < TILE_COLUMNS * TILE_ROWS; ++i) {
      const auto tile = MakeSprite(Save(Tile()), {0, 0, TILE_SIZE, TILE_SIZE});
      Add(tile, GRQ_MAP, Vec2{i % TILE_COLUMNS + 0.4, i / TILE_COLUMNS + 0.1} * TILE_SIZE);
    }
    for (int layer = 0; layer < LAYERS; ++layer) {
      const TexturePtr sheet = Save(Sheet());
      for (int i = 0; i < SPRITES_PER_LAYER; ++i) {
        const auto figure =
            MakeSprite(sheet, {i % FRAMES_PER_SHEET * FRAME_WIDTH, 0, FRAME_WIDTH, FRAME_HEIGHT});
        figure->setFlippedX(i % 2 == 1);
        Add(figure, GRQ_SCENE_OBJ + layer, Anywhere());
        mirrored.back() = i % 2 == 1;
      }
    }
    for (int i = 0; i < BOARDS; ++i) {
      const auto board = XText::create(fmt::format("无名侠客{}", i), "", TextStyle::DEFAULT_FONT_SIZE);
      board->enableOutline();
      Add(board, GRQ_UI, Anywhere());
    }
  }

  Director director;
  std::vector<bool> mirrored;  // Of each picture, in the order drawn.

 private:
  TexturePtr Save(const Pixels& pixels) {
    const std::string path = fmt::format("{}{}.png", files_.path(), ++file_count_);
    pixels.SavePng(path);
    return std::make_shared<Texture>(path, path, Size{pixels.width, pixels.height});
  }

  static std::shared_ptr<Sprite> MakeSprite(TexturePtr texture, const Rect& rect) {
    return Sprite::create(Image{std::make_shared<SpriteFrame>("", std::move(texture), rect)});
  }

  void Add(NodePtr node, int group, Vec2 position) {
    if (group != GRQ_UI) mirrored.push_back(false);
    node->setPosition(position);
    director.getGameScene().addChildToRenderGroup(std::move(node), group);
  }

  Vec2 Anywhere() { return {random_() % WIDTH, random_() % HEIGHT}; }

  test::TempDir files_;
  int file_count_ = 0;
  std::minstd_rand random_;
};

// The scene's quads, drawn by nothing but one SDL_RenderCopy each into the same picture: as a blit cannot
// flip, a mirrored figure comes from a mirrored copy of its frame, and a board's raster is placed by its
// origin.
class PlainLoop {
 public:
  PlainLoop(SDL_Renderer& renderer, const std::vector<bool>& mirrored) : renderer_(renderer) {
    const Fonts fonts;
    size_t picture = 0;
    for (const RecordingCanvas::Record& record : RecordingCanvas::Capture()) {
      const bool is_text = record.kind == RecordingCanvas::Kind::TEXT;
      const bool is_mirrored = !is_text && mirrored.at(picture++);
      const SDL_Rect part = SnapToPixels(record.texels);
      Upload& upload = uploads_[is_mirrored ? fmt::format("{} {}", record.content, part.x) : record.content];
      Vec2 origin;  // Of a board's raster.
      if (is_text) {
        TextRaster raster = TextRaster::Draw(fonts, record.content, {.outline = TextOutline{}}, {}, 1);
        origin = raster.origin;
        if (!upload.texture) upload = Upload::Of(renderer, raster.pixels);
      } else if (!upload.texture) {
        Pixels pixels = Pixels::Load(record.content).value();
        if (is_mirrored) {
          pixels = pixels.Part(part);
          pixels.Mirror();
        }
        upload = Upload::Of(renderer, pixels);
      }
      if (upload.is_opaque) SDL_SetTextureBlendMode(upload.texture.get(), SDL_BLENDMODE_NONE);
      const SDL_Rect source = is_text || is_mirrored ? SDL_Rect{0, 0, upload.width, upload.height} : part;
      const Vec2 top_left = is_text ? Vec2{record.bounds.x - origin.x, HEIGHT - record.bounds.y - origin.y}
                                    : Vec2{record.bounds.x, HEIGHT - record.bounds.maxY()};
      quads_.push_back({upload.texture.get(), source, SnapToPixels({top_left, {source.w, source.h}})});
    }
  }

  void Draw() {
    for (const Quad& quad : quads_) SDL_RenderCopy(&renderer_, quad.texture, &quad.source, &quad.target);
    SDL_RenderFlush(&renderer_);
  }

 private:
  struct Quad {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_Rect target;
  };

  SDL_Renderer& renderer_;
  std::map<std::string, Upload> uploads_;
  std::vector<Quad> quads_;
};

double SecondsOf(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Budget: 6 ms a frame, and at most 1.03 times the plain loop of the same run, timed in turns with it. On a
// shared machine a frame now and then loses the processor, so the budget holds the median of the frames'
// ratios, `median_ratio_to_plain`, which such a frame does not move; `ratio_to_plain` is that of the sums.
// The benchmark fails when the median is above the budget.
void BM_CrowdFrameOnTheSoftwareRenderer(benchmark::State& state) {
  Crowd crowd;
  SoftwareScreen screen(WIDTH, HEIGHT);
  PlainLoop plain(screen.GetRenderer(), crowd.mirrored);
  screen.Draw(crowd.director);
  const Pixels ours = screen.GetCanvas().ReadFrame();
  plain.Draw();
  if (screen.GetCanvas().ReadFrame().colors != ours.colors) {
    state.SkipWithError("The plain loop drew another picture");
    return;
  }

  double our_seconds = 0;
  double plain_seconds = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double seconds = SecondsOf([&] { screen.Draw(crowd.director); });
    state.SetIterationTime(seconds);
    const double plain_frame = SecondsOf([&] { plain.Draw(); });
    our_seconds += seconds;
    plain_seconds += plain_frame;
    ratios.push_back(seconds / plain_frame);
  }
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::ranges::nth_element(ratios, middle);
  state.counters["ratio_to_plain"] = our_seconds / plain_seconds;
  state.counters["median_ratio_to_plain"] = *middle;
  if (*middle > MOST_RATIO_TO_PLAIN) {
    const std::string broken = "a frame took " + std::to_string(*middle) +
                               " times the plain loop's, more than " + std::to_string(MOST_RATIO_TO_PLAIN);
    state.SkipWithError(broken.c_str());
  }
}
BENCHMARK(BM_CrowdFrameOnTheSoftwareRenderer)
    ->UseManualTime()
    ->Iterations(FRAMES)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
