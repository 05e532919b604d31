#pragma once

namespace ostrel {

// Whether a window of the player's is open: any window but the main screen, the scene's side panels, the NPC
// dialogs of quests and the popups that the quest road itself brings up. What the game does on its own (the
// beginner quest loop, the talk on arrival of a walk it gave) leaves such a window alone; the player's own
// taps do not.
bool IsPlayerWindowOpen();

}  // namespace ostrel
