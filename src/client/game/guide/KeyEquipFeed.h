#pragma once

// The queue behind the key-equipment popup: bag arrivals worth offering wait here, one second after the last
// one, and are checked one a frame while no popup shows. Items whose configuration has not come yet, or that
// arrive while a popup shows, are parked by item id (the latest series of an id wins) and checked again when
// their configuration comes or a popup has closed. Items of the use-on-arrival list are used at once.

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "client/game/bag/ItemChangeNotices.h"
#include "protocolcommon/Identity.h"

namespace ostrel {

class KeyEquipFeed {
 public:
  static constexpr double OPEN_DELAY = 1;

  // What the feed reads and does; the tutorial controller wires it to the bag and the popup.
  struct World {
    std::function<bool(int item_id)> has_config;
    // Looks the series up in the bag, tests it and opens the popup; true when the popup opened.
    std::function<bool(Identity series)> check_and_open;
    std::function<bool(int item_id)> use_on_arrival;
    std::function<void(Identity series)> send_use;
    std::function<std::vector<Identity>()> bag_equipment;  // The series of every equipment item in the bag.
  };

  explicit KeyEquipFeed(World world) : world_(std::move(world)) {}

  void OnItemChange(const ItemChange& change, double now);
  // Every equipment item of the bag is offered again after a level rise, queued or not.
  void OnLevelRise(double now);
  void ItemConfigCallback(const std::vector<int>& item_ids);
  // From the frame update: checks at most one queued series.
  void Serve(double now);
  // When a popup has finished closing: parked items are checked until one opens a popup.
  void KeyEquipViewCloseCallBack();
  void removeNewEquipCfg(int item_id) { parked_.erase(item_id); }

  // A popup has taken an offer; it counts as open until its close has finished.
  void MarkViewOpen() { open_ = true; }
  bool IsViewOpen() const { return open_; }
  const std::deque<Identity>& Queue() const { return queue_; }
  const std::map<int, Identity>& Parked() const { return parked_; }
  double Deadline() const { return deadline_; }

 private:
  bool Check(Identity series);

  World world_;
  bool open_ = false;
  std::deque<Identity> queue_;
  double deadline_ = 0;  // 0: idle.
  std::map<int, Identity> parked_;
};

}  // namespace ostrel
