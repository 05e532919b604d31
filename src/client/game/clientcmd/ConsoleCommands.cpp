// The commands of the developer console.

#include <stdexcept>

#include "client/core/RenderUnit.h"
#include "client/game/clientcmd/ClientCmdCtrl.h"
#include "client/game/clientcmd/ClientCmdView.h"
#include "client/game/common/GlobalData.h"
#include "client/gamenet/GameNet.h"
#include "client/ports/ChatPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/GuidePort.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "client/systool/GameMath.h"
#include "client/systool/TimerQuest.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/base/Text.h"
#include "engine/resources/AssetCache.h"
#include "native/Heap.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

using Argument = const std::string&;

// Seconds between two runs of the repeating commands, the heap printout and the chat test: about
// ten runs a second.
constexpr double REPEAT_INTERVAL = 0.1;
constexpr double ZOOM_SECONDS = 1;
constexpr int BYTES_PER_KB = 1024;

void DoNothing(Argument) {}

// Counts the node itself and everything below it, by recursion: a leaf gives 1, and a node with
// two leaves gives 3. Hidden nodes count too.
int CountNodes(const Node& node) {
  int count = 1;
  for (const NodePtr& child : node.getChildren()) count += CountNodes(*child);
  return count;
}

void LogNodeCount() {
  Log("all_node_count:", CountNodes(HostAdapter::GetGameScene()));
}

void LogRefCount() {
  Log("all_ref_count:", HostAdapter::getRefCount());
}

void LogHeapSize() {
  Log(fmt::format("{}KB", HeapSizeKb()));
}

void ShowRolePos(Argument argument) {
  // Only the exact word "on" switches the positions on; any other argument, or none, switches them
  // off. The flag is global state, so it is set before the name boards are told to update.
  GlobalData.is_show_role_pos = argument == "on";
  ScenePort::Get().UpdateRoleNameBoards();
}

void LogRoleCount(Argument) {
  const ScenePort& scene = ScenePort::Get();
  Log("========role total_count:", scene.CountRoles(), "show_count:", scene.CountVisibleRoles());
}

void Camera(Argument argument) {
  // Text that does not parse as a number falls back to a scale of 1. The camera is given one
  // second to reach the scale.
  const double scale = ParseNumber(argument).value_or(1);
  Log("Camera-scale：", scale);
  ScenePort::Get().SetSceneCameraScaleTo(scale, ZOOM_SECONDS);
}

// "c" crashes the host to try out its crash report; anything else raises the fault of the host's error path.
void RaiseTestFault(Argument argument) {
  if (argument == "c" || argument == "C") {
    HostAdapter::testDump();
  } else {
    // Neither Cmd nor ReadConsole catches this, so for a command typed at the console it leaves
    // through ClientCmdCtrl::Update.
    throw std::runtime_error("error test");
  }
}

void OnGuide(Argument argument) {
  // Text that is no number is read as 0, and an empty result of ToInt compares as not greater than
  // 0, so both start nothing, just as 0 and negative numbers do.
  if (const auto guide_id = ToInt(ParseNumber(argument).value_or(0)); guide_id > 0) {
    GuidePort::Get().StartGuide(*guide_id);
  }
}

void AddTestMessage() {
  std::string message = "我是一条系统消息:  以下是凑字数的---------------------------------------！";
  // The second part is added at random, so that the chat is fed messages of two lengths.
  if (GameMath::Rand(0, 1) == 1) message += "  再凑一段-----------------------------------------！";
  ChatPort::Get().AddSystemMsg(message);
}

}  // namespace

// Fills the table that Cmd searches and "help" prints. The constructor calls it once view_ exists,
// which "open" relies on. The callbacks may capture this because the controller owns the table
// that holds them. "texture" and "fps" are not registered here: Cmd answers them before it
// searches the table, so "help" does not list them and a command registered under either name
// would never run.
void ClientCmdCtrl::InitConsoleCmd() {
  RegCmdFunc("open", "open cmd view", [this](Argument) { view_->Open(); });
  RegCmdFunc("disconnect", "disconnect game server",
             [](Argument) { GameNet::Instance->DisconnectGameServer(); });
  // The slash is part of the name. The line "/gm level 80" sends "level 80" to the world channel,
  // with the words joined again by single spaces in Cmd.
  RegCmdFunc("/gm", R"(gm command format "/gm [type:text]")",
             [](Argument text) { ChatPort::Get().SendChannelChat(CHANNEL_TYPE::WORLD, text); });
  RegCmdFunc("pos", "show role pos [on/off]", ShowRolePos);
  RegCmdFunc("effect", "flower", [](Argument) { CSCompPackGetAward{}.EncodeAndSend(); });
  RegCmdFunc("nodecount", "show all node count", [](Argument) { LogNodeCount(); });
  RegCmdFunc("refcount", "show reference count", [](Argument) { LogRefCount(); });
  RegCmdFunc("acce", "Accelerometer [on/off]",
             [](Argument state) { HandleRenderUnit->SetAccelerometerEnabled(state == "on"); });
  RegCmdFunc("gc", "heap collector [count/collect/step/on/off]", [this](Argument action) { OnGc(action); });
  RegCmdFunc("zoome", "zoome", DoNothing);
  RegCmdFunc("wifi", "wifi state",
             [](Argument) { Log(HostAdapter::isWifiOpen() ? "wifi is open" : "wifi is close"); });
  RegCmdFunc("mem", "memory [on/off/cls/clsf]", [this](Argument action) { OnMem(action); });
  // The host stops the client between two frames; done here, it would destroy the running command.
  RegCmdFunc("stop", "stop game", [](Argument) { HostAdapter::Instance->endGame(); });
  RegCmdFunc("rolecount", "print role count", LogRoleCount);
  RegCmdFunc("funopen", "force funopen", DoNothing);
  RegCmdFunc("funclose", "force funclose", DoNothing);
  RegCmdFunc("addchat", "add chat msg [count]", [this](Argument state) { OnAddChat(state); });
  RegCmdFunc("gmauto", "gmauto", [](Argument) { GuidePort::Get().SetGmAuto(); });
  RegCmdFunc("actedit", "actedit", DoNothing);
  RegCmdFunc("fly", "fly", DoNothing);
  RegCmdFunc("camera", "camera", Camera);
  RegCmdFunc("test", "test", DoNothing);
  RegCmdFunc("error", "error test", RaiseTestFault);
  RegCmdFunc("guide", "guide test", OnGuide);
  RegCmdFunc("exec", "execute lus", [](Argument) { Log("exec is not available in a compiled client"); });
  RegCmdFunc("rs", "reload script", [](Argument) { ReloadScript(); });
}

void ClientCmdCtrl::ReloadScript() {
  Log("rs is not available in a compiled client");
}

// Tests the words one after another; anything but "on" returns before the timer is set up.
// "collect" and "step" do the same thing here. "on" prints the heap size until "off" resets the
// subscription.
void ClientCmdCtrl::OnGc(Argument argument) {
  if (argument == "count") LogHeapSize();
  if (argument == "collect" || argument == "step") TrimHeap();
  if (argument == "off") gc_timer_.Reset();
  if (argument != "on") return;
  // The previous size lives in the lambda itself, hence mutable. It starts at 0, so the first
  // printout is unmarked; later a drop is marked with a bar, as when 5000 is followed by 4800 and
  // the line reads "4800KB============".
  const auto print = [last_size = int64_t{0}]() mutable {
    const int64_t size = HeapSizeKb();
    Log(fmt::format("{}KB{}", size, size < last_size ? "============" : ""));
    last_size = size;
  };
  gc_timer_ = GlobalTimerQuest->AddRunQuest(print, REPEAT_INTERVAL);
}

void ClientCmdCtrl::OnMem(Argument argument) {
  // A repeated "on" keeps the readout that is already there. "off" destroys it, and its destructor
  // takes the box off the screen; Update skips the readout while there is none.
  if (argument == "on" && !memory_info_) memory_info_.emplace();
  if (argument == "off") memory_info_.reset();
  if (argument == "cls") ClearMemory();
  if (argument != "log") return;
  // The heap is trimmed before it is measured, so that the printed size does not include what the
  // trim gives back.
  TrimHeap();
  LogHeapSize();
  LogNodeCount();
  LogRefCount();
  Log("texture mem:", Director::Instance->getAssets().getTextureBytes() / BYTES_PER_KB, "KB");
}

// Starts or stops the stream of test messages; other arguments change nothing, so a running stream
// goes on.
void ClientCmdCtrl::OnAddChat(Argument argument) {
  if (argument == "on") chat_timer_ = GlobalTimerQuest->AddRunQuest(AddTestMessage, REPEAT_INTERVAL);
  if (argument == "off") chat_timer_.Reset();
}

}  // namespace ostrel
