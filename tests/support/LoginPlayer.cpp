/*
 * Turns a player's steps into waits and touches on the client's node tree. Each action first runs
 * frames until its target can be found, then touches it; taps also let the screen settle, so that
 * the next step meets the result.
 */
#include "support/LoginPlayer.h"

#include <stdexcept>

#include "engine/widgets/XImage.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

constexpr double SETTLING_SECONDS = 0.25;

NodePtr Await(TestClient& client, std::string_view what, const std::function<NodePtr()>& find) {
  if (!client.RunUntil([&] { return find() != nullptr; }))
    throw std::runtime_error("never shown: " + std::string(what));
  // Looks again rather than keeping the node from the wait, so the caller gets the one found now.
  return find();
}

}  // namespace

bool LoginPlayer::Sees(std::string_view node_name) {
  return FindByName(node_name) != nullptr;
}

std::string LoginPlayer::Reads(std::string_view node_name) {
  const NodePtr node = FindByName(node_name);
  return node ? TextOf(*node) : "";
}

std::string LoginPlayer::PictureOf(std::string_view node_name) {
  // The cast gives null both for a missing node and for one that is not an image; either reads as
  // empty.
  const auto image = std::dynamic_pointer_cast<XImage>(FindByName(node_name));
  return image ? image->getTexturePath() : "";
}

NodePtr LoginPlayer::WaitFor(std::string_view node_name) {
  return Await(client_, node_name, [&] { return FindByName(node_name); });
}

NodePtr LoginPlayer::WaitForText(std::string_view text) {
  return Await(client_, text, [&] { return FindByText(text); });
}

void LoginPlayer::Taps(std::string_view node_name) {
  Tap(WaitFor(node_name));
  Settle();
}

void LoginPlayer::TapsText(std::string_view text) {
  Tap(WaitForText(text));
  Settle();
}

void LoginPlayer::Types(std::string_view box_name, std::string_view text) {
  TypeInto(*WaitFor(box_name), text);
}

void LoginPlayer::LogsIn(std::string_view account) {
  // Waits for the button before typing, as the windows may still be on their way.
  WaitFor("layout_btn_login");
  Settle();
  Types("edit_idinput_1", account);
  Taps("layout_btn_login");
}

void LoginPlayer::Settle() {
  client_.RunFor(SETTLING_SECONDS);
}

}  // namespace ostrel::test
