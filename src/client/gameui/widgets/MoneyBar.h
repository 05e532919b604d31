#pragma once

#include <map>
#include <memory>

#include "protocolcommon/ObjAttr.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class NodeMap;
class XText;

// Keeps any number of texts showing the main role's four kinds of money, for as long as it lives.
class MoneyBar {
 public:
  MoneyBar();
  MoneyBar(const MoneyBar&) = delete;
  MoneyBar& operator=(const MoneyBar&) = delete;

  // Adds those of coin_txt, bindcoin_txt, gold_txt and bindgold_txt that the layout has.
  void SetView(const NodeMap& view_t);
  void AddCoinText(XText& text) { AddText(OBJ_ATTR::ACTOR_COIN, &text); }
  void AddBindCoinText(XText& text) { AddText(OBJ_ATTR::ACTOR_BIND_COIN, &text); }
  void AddGlodText(XText& text) { AddText(OBJ_ATTR::ACTOR_GOLD, &text); }
  void AddBindGoldText(XText& text) { AddText(OBJ_ATTR::ACTOR_BIND_GOLD, &text); }
  void CleanList() { texts_.clear(); }

  void OnFlush();  // Reads every amount from the role again.
  void FlushCoin(double value) { Write(OBJ_ATTR::ACTOR_COIN, value); }
  void FlushBindCoin(double value) { Write(OBJ_ATTR::ACTOR_BIND_COIN, value); }
  void FlushGold(double value) { Write(OBJ_ATTR::ACTOR_GOLD, value); }
  void FlushBindGold(double value) { Write(OBJ_ATTR::ACTOR_BIND_GOLD, value); }

 private:
  void AddText(int slot, XText* text);
  void Write(int slot, double value);

  std::multimap<int, std::shared_ptr<XText>> texts_;  // By the attribute that they show.
  Subscription attr_observer_;
};

}  // namespace ostrel
