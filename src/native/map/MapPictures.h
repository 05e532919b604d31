#pragma once

#include <map>
#include <utility>

#include "engine/Node.h"
#include "engine/resources/SpriteFrame.h"

namespace ostrel {

class GameScene;

// Shows the map pictures around the view: "res/scene/<res id>/front/pic<column>_<row>.jpg", 512 pixels
// square, column 0 at the world's left edge and row 0 at its top. Pictures load in the background, a few at a
// time; a missing one is looked for again now and then, since the loading screen may fetch it.
class MapPictures {
 public:
  explicit MapPictures(GameScene& scene);
  ~MapPictures();
  MapPictures(const MapPictures&) = delete;
  MapPictures& operator=(const MapPictures&) = delete;

  // Drops every picture; `res_id` 0 shows none.
  void Reset(int res_id, Size world_size);
  void Update(double elapsed);

  // The pictures on show, for tests.
  int CountShown() const;

 private:
  enum class State { LOADING, SHOWN, MISSING };
  struct Cell {
    State state = State::LOADING;
    int load_id = 0;
    double retry_in = 0;
    NodePtr sprite;
  };
  using Key = std::pair<int, int>;  // Column, row.

  void Drop(Cell& cell);
  void Start(Key key, Cell& cell);
  void Show(Key key, const std::string& path, bool success, const TexturePtr& texture);

  GameScene& scene_;
  NodePtr root_;
  int res_id_ = 0;
  Size world_size_;
  std::map<Key, Cell> cells_;
  int loading_ = 0;
};

}  // namespace ostrel
