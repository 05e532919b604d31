#pragma once

// The destination window of a teleport NPC (and of the transport stone): the destinations grouped in areas,
// each named with its level or reincarnation requirement and coloured by whether the role meets it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/game/task/TaskFlushFields.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/Color.h"

namespace ostrel {

class XButton;
class XText;

class TransmitNpcDialogView : public XuiBaseView {
 public:
  static constexpr int PER_ROW = 4;
  static constexpr double BUTTON_W = 245;
  static constexpr double ROW_H = 53;

  enum class Shade { Current, Reachable, Locked };  // White, yellow, red.
  struct Destination {
    size_t area = 0;  // Positions from 0.
    size_t index = 0;
    std::string name;
    std::string requirement;
    Shade shade = Shade::Locked;
    std::shared_ptr<XButton> node;
  };

  TransmitNpcDialogView();
  ~TransmitNpcDialogView() override;

  void SetPageRecord(TransmitPageRecord record);
  const std::vector<std::string>& GetTitles() const { return titles_; }
  const std::vector<Destination>& GetDestinations() const { return destinations_; }
  void Tap(size_t destination);

 protected:
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void BuildPage();

  TransmitPageRecord record_;
  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<XText>> title_nodes_;
  std::vector<Destination> destinations_;
};

}  // namespace ostrel
