#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class XRichText;

// A bar across the screen through which notices scroll, one at a time, the most urgent first. The bar exists
// only while there is something to show.
class Marquee {
 public:
  struct Look {
    std::string background;  // In the common atlas.
    double y = 0;            // Of the bar's centre: from the screen's bottom, or if negative from its top.
  };

  explicit Marquee(Look look) : look_(std::move(look)) {}

  // Queues a text behind those of the same or a smaller priority number. A full queue loses its last entry.
  void Add(std::string text, int priority, int msg_type);
  void DropWaiting(int msg_type);

  // Begins to scroll what waits, unless it is scrolling already.
  void Start();

 private:
  struct Entry {
    std::string text;
    int priority;
    int msg_type;
  };

  void BuildBar();
  void ScrollNext();

  Look look_;
  std::vector<Entry> waiting_;
  NodePtr bar_;
  std::shared_ptr<XRichText> rich_text_;
  Lifetime lifetime_;
};

}  // namespace ostrel
