/*
 * Serializes the left-view message, whose body has no fixed shape: the view type read first
 * selects a row of the table, and that row decides whether a remaining time follows and which
 * parameters come after it.
 */
#include "protocolcommon/records/CommonLeftViewInfo.h"

namespace ostrel {
namespace {

// By view type, from 1.
constexpr LeftViewLayout LAYOUTS[] = {
    {true, "nnn"},      // ExpFB
    {true, "nss"},      // ShenWeiHuanJing
    {true, "n"},        // FengShouQingDian
    {true, "n"},        // XiLingMaze
    {true, "s"},        // Escort
    {true, "s"},        // GuildBoss1
    {true, "s"},        // GuildBoss2
    {true, "s"},        // GuildBoss3
    {true, "n"},        // MonTowerFir
    {true, "n"},        // MonTowerSec
    {true, "nnnn"},     // GuildForbArea
    {true, ""},         // GuildForbAreaOver
    {true, "ns"},       // ShenWeiHuanJingMaxF
    {true, "nn", "n"},  // CampWar
    {true, "n"},        // MohunTower
    {false, "n"},       // PassMohunTower
    {false, "nn"},      // GuildDemonFuben
    {true, "n"},        // MohunTower2NextFloor
    {true, "n"},        // WarfareField
    {true, "n"},        // ReincarnationMap
};

// Each character of `kinds` stands for one parameter, 'n' a number and 's' a text, so "nss" gives
// a number and then two texts.
void Params(MsgAdapter& io, std::vector<LeftViewParam>& params, std::string_view kinds) {
  size_t index = 0;
  io.Items(params, std::ssize(kinds), [&](LeftViewParam& param) {
    const char kind = kinds[index++];
    if (kind == 'n') io(param.number);
    if (kind == 's') io(param.text);
  });
}

}  // namespace

const LeftViewLayout* FindLeftViewLayout(int view_type) {
  // Type 1 is row 0 and type 20 the last row; 0 or 21 gives null.
  return view_type >= 1 && view_type <= std::ssize(LAYOUTS) ? &LAYOUTS[view_type - 1] : nullptr;
}

void CommonLeftViewInfo::Fields(MsgAdapter& io) {
  io.Reset(*this);
  io(viewType, openState);
  const LeftViewLayout* layout = FindLeftViewLayout(viewType);
  // Without a layout the shape of the rest is unknown, so only the type and open state are
  // handled.
  if (layout == nullptr) return;
  io(awardIndex, isShowGetAward);
  if (layout->isShowRemainTime) io(remainTime);
  Params(io, params, layout->paramList);
  Params(io, otherParam, layout->otherParam);
}

}  // namespace ostrel
