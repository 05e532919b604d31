#pragma once

#include <optional>
#include <string>

#include "client/ports/Port.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

// The features behind the item detail windows' buttons that do more than send a request: the market, the
// chat input, the rune and experience-jade windows, the guild depot and god equipment.
class ItemOperationPort : public Port<ItemOperationPort> {
 public:
  // The market window puts the item into its sell slot, or refreshes after a split.
  virtual void InputSellItem(const ItemRecord& /*record*/) {}
  virtual void SplitItemCallBack() {}

  // The chat input takes an item link. False when it holds as many links as it may (it has told the
  // player); else the link is appended after the text "[name]".
  virtual bool InsertItemLink(const ItemRecord& /*record*/, const std::string& /*name*/, bool /*from_bag*/) {
    return false;
  }

  // The rune window stages a rune for cutting, or takes it off the staging list.
  virtual void PutOneRuneDataInCutUpList(const ItemRecord& /*record*/) {}
  virtual void PutOneRuneDataOutOffList(const ItemRecord& /*record*/) {}

  // The experience-jade window shows this jade.
  virtual void SetExpJadeCellData(const ItemRecord& /*record*/) {}

  // The contribution the guild depot asks for taking the item out, and gives for putting it in.
  virtual std::optional<int> GetDonateEquipCost(int /*item_id*/) const { return std::nullopt; }
  virtual std::optional<int> GetDonateEquipValue(int /*item_id*/) const { return std::nullopt; }

  // Whether the equipment type is one of the god-equipment slots.
  virtual bool IsGodEquipType(int /*item_type*/) const { return false; }
};

// A provider of some of the operations that hands every other one to whoever served the port before it, so
// that the features behind the buttons can each serve their own part. It takes its place when it binds and
// gives it back when it goes; features are made and dropped in reverse order, so the one before outlives it.
class ItemOperationChain : public ItemOperationPort {
 public:
  ItemOperationChain() : previous_(ItemOperationPort::Get()) {}

  void InputSellItem(const ItemRecord& record) override { previous_.InputSellItem(record); }
  void SplitItemCallBack() override { previous_.SplitItemCallBack(); }
  bool InsertItemLink(const ItemRecord& record, const std::string& name, bool from_bag) override {
    return previous_.InsertItemLink(record, name, from_bag);
  }
  void PutOneRuneDataInCutUpList(const ItemRecord& record) override { previous_.PutOneRuneDataInCutUpList(record); }
  void PutOneRuneDataOutOffList(const ItemRecord& record) override { previous_.PutOneRuneDataOutOffList(record); }
  void SetExpJadeCellData(const ItemRecord& record) override { previous_.SetExpJadeCellData(record); }
  std::optional<int> GetDonateEquipCost(int item_id) const override { return previous_.GetDonateEquipCost(item_id); }
  std::optional<int> GetDonateEquipValue(int item_id) const override {
    return previous_.GetDonateEquipValue(item_id);
  }
  bool IsGodEquipType(int item_type) const override { return previous_.IsGodEquipType(item_type); }

 private:
  ItemOperationPort& previous_;
};

}  // namespace ostrel
