#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"

// System 22: the role's message box.
namespace ostrel {

// Opens an entry.
struct CSRoleViewMsg : ClientMessage<CSRoleViewMsg, 22, 1> {
  int64_t msg_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(msg_id);
  }
};

// A new entry.
struct SCAddOneMsg : ServerMessage<SCAddOneMsg, 22, 1> {
  int64_t msg_id = 0;
  uint8_t msg_type = 0;  // The entry's kind; nothing to do with MSG_TYPE.
  std::string msg_title;
  std::string msg_btn_txt;

  template <class IO>
  void Fields(IO& io) {
    io(msg_id, msg_type, msg_title, msg_btn_txt);
  }
};

// Removes an entry.
struct SCDelOneMsg : ServerMessage<SCDelOneMsg, 22, 2> {
  int64_t msg_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(msg_id);
  }
};

// The result of acting on an entry.
struct SCReturnMsgResult : ServerMessage<SCReturnMsgResult, 22, 3> {
  int64_t msg_id = 0;
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(msg_id, result);
  }
};

// An entry that leads to a tile of a scene.
struct SCAddMoveRoutingMsg : ServerMessage<SCAddMoveRoutingMsg, 22, 4> {
  std::string msg_content;
  std::string msg_title;
  std::string scene_name;
  uint16_t x = 0;
  uint16_t y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(msg_content, msg_title, scene_name, x, y);
  }
};

using MessageBoxMessages =
    MessageList<CSRoleViewMsg, SCAddOneMsg, SCDelOneMsg, SCReturnMsgResult, SCAddMoveRoutingMsg>;

}  // namespace ostrel
