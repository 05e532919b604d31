/*
 * Keeps a grid of picture cells in step with the camera. Each Update drops the cells far from the
 * view, then calls Start for those in or near it; the load's callback leads to Show, which puts a
 * sprite under root_ or marks the cell as missing. loading_ counts the loads under way across all
 * cells: Start raises it, and Show or Drop lowers it.
 */
#include "native/map/MapPictures.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/Sprite.h"
#include "engine/resources/AssetCache.h"
#include "mapfile/MapZones.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

constexpr int MAX_LOADING = 4;
constexpr double MISSING_RETRY_SECONDS = 1;
constexpr int SHOWN_MARGIN = 1;  // Pictures beyond the view that are loaded ahead.
constexpr int KEPT_MARGIN = 2;   // Pictures beyond the view that are not yet dropped.

// The picture column or row that holds a world coordinate. A view far off the map, or a tiny scale, gives
// coordinates past int; they are held well inside it, where the margins added to them cannot overflow.
int FloorDiv(double value, int side) {
  constexpr double LIMIT = 1 << 30;
  const double index = std::floor(value / side);
  // NaN comes from 0 / 0 when both the view's origin and the scale are 0. It would pass through
  // clamp, and converting it to int is undefined.
  return std::isnan(index) ? 0 : static_cast<int>(std::clamp(index, -LIMIT, LIMIT));
}

}  // namespace

MapPictures::MapPictures(GameScene& scene) : scene_(scene), root_(Node::create()) {
  scene_.addChildToRenderGroup(root_, GRQ_MAP);
}

MapPictures::~MapPictures() {
  // Aborts the loads under way, whose callbacks hold `this`.
  Reset(0, {});
  root_->removeFromParent();
}

void MapPictures::Reset(int res_id, Size world_size) {
  for (auto& [key, cell] : cells_) Drop(cell);
  cells_.clear();
  res_id_ = res_id;
  world_size_ = world_size;
}

int MapPictures::CountShown() const {
  return static_cast<int>(
      std::ranges::count_if(cells_, [](const auto& c) { return c.second.state == State::SHOWN; }));
}

void MapPictures::Drop(Cell& cell) {
  // Only a load under way holds one of the MAX_LOADING places. Its place is given back here
  // because the aborted load is not expected to reach Show.
  if (cell.state == State::LOADING && cell.load_id != 0 && Director::Instance != nullptr) {
    Director::Instance->getAssets().abortAsyncLoad(cell.load_id);
    --loading_;
  }
  if (cell.sprite) cell.sprite->removeFromParent();
  cell = {};
}

void MapPictures::Update(double elapsed) {
  if (res_id_ == 0 || Director::Instance == nullptr || FileUtils::Instance == nullptr) return;
  if (root_->getParent() == nullptr) scene_.addChildToRenderGroup(root_, GRQ_MAP);  // The scene was emptied.
  const double scale = scene_.getCameraScale();
  const Rect view = scene_.GetViewRect();
  const Rect world(view.x / scale, view.y / scale, view.width / scale, view.height / scale);
  // Rounds up for whole sizes: with a side of 512, a width of 1024 gives 2 columns, 1025 gives 3,
  // and 0 gives none.
  const int columns = FloorDiv(world_size_.width - 1, MAP_PICTURE_SIDE) + 1;
  const int rows = FloorDiv(world_size_.height - 1, MAP_PICTURE_SIDE) + 1;
  const int first_column = FloorDiv(world.x, MAP_PICTURE_SIDE),
            last_column = FloorDiv(world.maxX(), MAP_PICTURE_SIDE);
  // World y grows upwards but rows count down from the top, so the view's upper edge gives the
  // first row. In a world 2048 high, a view from y 100 to 900 spans rows 2 (1148 / 512) to 3 (1948
  // / 512).
  const int first_row = FloorDiv(world_size_.height - world.maxY(), MAP_PICTURE_SIDE);
  const int last_row = FloorDiv(world_size_.height - world.y, MAP_PICTURE_SIDE);

  for (auto cell = cells_.begin(); cell != cells_.end();) {
    const auto [column, row] = cell->first;
    // The kept margin is wider than the loaded one, so a view swaying across a picture's edge does
    // not drop and reload it. With columns 3 to 5 in view, 2 to 6 are loaded and 1 to 7 kept.
    const bool kept = column >= first_column - KEPT_MARGIN && column <= last_column + KEPT_MARGIN &&
                      row >= first_row - KEPT_MARGIN && row <= last_row + KEPT_MARGIN;
    if (kept) {
      ++cell;
      continue;
    }
    Drop(cell->second);
    cell = cells_.erase(cell);
  }
  for (int row = std::max(first_row - SHOWN_MARGIN, 0); row <= std::min(last_row + SHOWN_MARGIN, rows - 1);
       ++row) {
    for (int column = std::max(first_column - SHOWN_MARGIN, 0);
         column <= std::min(last_column + SHOWN_MARGIN, columns - 1); ++column) {
      const auto [entry, is_new] = cells_.try_emplace({column, row});
      Cell& cell = entry->second;
      if (cell.state == State::MISSING) cell.retry_in -= elapsed;
      const bool wanted = is_new || (cell.state == State::MISSING && cell.retry_in <= 0);
      if (wanted && loading_ < MAX_LOADING) Start(entry->first, cell);
      // Start leaves a cell either missing or with a load id, so this one was never started. If it
      // stayed, it would no longer be new in the next frame, nor missing, and nothing would ever
      // load it.
      if (is_new && cell.load_id == 0 && cell.state == State::LOADING) {
        cells_.erase(entry);  // No room this frame: asked for again in the next.
      }
    }
  }
}

void MapPictures::Start(Key key, Cell& cell) {
  const std::string path = fmt::format("res/scene/{}/front/pic{}_{}.jpg", res_id_, key.first, key.second);
  if (!FileUtils::Instance->isFileExist(path)) {
    cell = {.state = State::MISSING, .retry_in = MISSING_RETRY_SECONDS};
    return;
  }
  ++loading_;
  cell = {.state = State::LOADING};
  cell.load_id = Director::Instance->getAssets().asyncLoadTexture(
      path, [this, key](const std::string& loaded, bool success, const TexturePtr& texture) {
        Show(key, loaded, success, texture);
      });
}

void MapPictures::Show(Key key, const std::string& path, bool success, const TexturePtr& texture) {
  // Comes before the lookup, so that the place is given back even when the cell has gone.
  --loading_;
  const auto found = cells_.find(key);
  if (found == cells_.end()) return;
  Cell& cell = found->second;
  if (!success || !texture) {
    cell = {.state = State::MISSING, .retry_in = MISSING_RETRY_SECONDS};
    return;
  }
  const auto frame = std::make_shared<SpriteFrame>(
      SpriteFrame{.name = path, .texture = texture, .rect = Rect({}, texture->size)});
  const auto sprite = Sprite::create(Image{.frame = frame});
  // The position is the picture's centre, worked out from the texture's own size so that a smaller
  // picture still meets its cell's top left corner. In a world 1024 high, a 512 square picture at
  // column 1, row 0 is centred on (768, 768).
  sprite->setPosition(key.first * MAP_PICTURE_SIDE + texture->size.width / 2,
                      world_size_.height - key.second * MAP_PICTURE_SIDE - texture->size.height / 2);
  root_->addChild(sprite);
  cell = {.state = State::SHOWN, .sprite = sprite};
}

}  // namespace ostrel
