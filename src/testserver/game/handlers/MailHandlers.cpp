#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <vector>

#include "client/protocolcommon/protocol/MailMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

// Mail ids are whole numbers carried as doubles; these start high so that their bytes are no small integers.
constexpr double FIRST_MAIL_ID = 4294967296.0 * 1000;
constexpr int64_t MAIL_EPOCH = 1262275200;  // 2010-01-01 00:00 at UTC+8, the zero of create_time.

Identity IdOf(double id) {
  return {std::bit_cast<uint64_t>(id)};
}

// The mailboxes, kept while the server runs. A role's first entry brings a welcome mail from the first bot
// with the world file's "mail" attachments (or a healing potion). Taking attachments puts them in the bag; a
// mail whose attachments do not fit stays as it is.
class MailRules {
 public:
  MailRules(Game& game, std::shared_ptr<Bots> bots) : game_(game), bots_(std::move(bots)) {}

  void Enter(Session& session) {
    std::vector<MailRecord>& box = boxes_[session.role_id];
    if (!welcomed_.contains(session.role_id)) {
      welcomed_[session.role_id] = true;
      box.push_back(Welcome());
    }
    session.Send(SCMailInfo{.send_type = 0, .mail_list = box});
  }

  MailRecord Send(uint32_t role_id, std::string title, std::string content, std::vector<MailReward> rewards,
                  uint32_t src_id) {
    MailRecord mail{
        .mail_id = IdOf(next_id_++),
        .src_id = src_id,
        .title = std::move(title),
        .content = std::move(content),
        .create_time = static_cast<uint32_t>(std::max<int64_t>(0, game_.world.Now() - MAIL_EPOCH)),
        .reward_list = std::move(rewards)};
    mail.is_has_gift = !mail.reward_list.empty();
    boxes_[role_id].insert(boxes_[role_id].begin(), mail);
    if (Session* session = SessionOf(game_, role_id)) session->Send(SCAddOneMail{.mail_item = mail});
    return mail;
  }

  void Read(uint32_t role_id, Identity id) {
    if (MailRecord* mail = Find(role_id, id)) mail->is_read = 1;
  }

  void Take(Session& session, const std::vector<Identity>& ids) {
    SCGetMainItem taken;
    for (const Identity id : ids) {
      MailRecord* mail = Find(session.role_id, id);
      if (mail == nullptr || mail->reward_list.empty()) continue;
      if (!GiveRewards(session, *mail)) {
        Log(fmt::format("mail of role {} not taken: the bag has no room", session.role_id));
        continue;
      }
      mail->is_read = 1;
      mail->reward_list.clear();
      mail->is_has_gift = false;
      taken.mail_id_list.push_back(id);
    }
    if (!taken.mail_id_list.empty()) session.Send(taken);
  }

  void TakeAll(Session& session) {
    std::vector<Identity> ids;
    for (const MailRecord& mail : boxes_[session.role_id]) ids.push_back(mail.mail_id);
    Take(session, ids);
  }

  void Delete(Session& session, const std::vector<Identity>& ids) {
    SCDeleteMail deleted;
    for (const Identity id : ids) {
      if (Find(session.role_id, id) == nullptr) continue;
      std::erase_if(boxes_[session.role_id], [&](const MailRecord& mail) { return mail.mail_id == id; });
      deleted.mail_id_list.push_back(id);
    }
    if (!deleted.mail_id_list.empty()) session.Send(deleted);
  }

  Json Describe(uint32_t role_id) {
    Json list = Json::Array();
    for (const MailRecord& mail : boxes_[role_id]) {
      list.Push(Json::Object({{"mail_id", std::bit_cast<double>(mail.mail_id.bits)},
                              {"title", mail.title},
                              {"is_read", mail.is_read != 0},
                              {"rewards", static_cast<int>(mail.reward_list.size())}}));
    }
    return list;
  }

 private:
  MailRecord Welcome() {
    std::vector<MailReward> rewards;
    for (const Json& entry : game_.world.Config()["mail"]["items"].Items())
      rewards.push_back(RewardOf(entry));
    if (rewards.empty()) rewards.push_back({.id = 561, .count = 5, .bind = 1});
    const auto senders = bots_->All();
    const std::string sender = senders.empty() ? "系统" : senders.front()->name;
    MailRecord mail{
        .mail_id = IdOf(next_id_++),
        .src_id = senders.empty() ? 0 : senders.front()->id,
        .title = "欢迎来到江湖",
        .content = sender + "送你一份见面礼。",
        .create_time = static_cast<uint32_t>(std::max<int64_t>(0, game_.world.Now() - MAIL_EPOCH)),
        .reward_list = std::move(rewards)};
    mail.is_has_gift = true;
    return mail;
  }

  MailRecord* Find(uint32_t role_id, Identity id) {
    auto& box = boxes_[role_id];
    const auto found = std::ranges::find_if(box, [&](const MailRecord& mail) { return mail.mail_id == id; });
    return found != box.end() ? &*found : nullptr;
  }

  // Item attachments go into free bag cells, all or none; other award types are only logged.
  bool GiveRewards(Session& session, const MailRecord& mail) {
    ItemStore store = Store(game_);
    const int cells = BagCells(game_, session);
    const auto items =
        std::ranges::count_if(mail.reward_list, [](const MailReward& reward) { return reward.type == 0; });
    int free = 0;
    for (int cell = 0; cell < cells; ++cell) {
      if (store.FreeCell(session.role_id, ItemStore::BAG, cell, 1)) ++free;
    }
    if (free < items) return false;
    for (const MailReward& reward : mail.reward_list) {
      if (reward.type != 0) {
        Log(fmt::format("mail award of type {} ({} of it) is not kept", reward.type, reward.count));
        continue;
      }
      const auto cell = store.FreeCell(session.role_id, ItemStore::BAG, 0, cells);
      if (!cell) return false;
      const auto added = store.Add(session.role_id, {.item_id = reward.id,
                                                     .num = std::max<int64_t>(1, reward.count),
                                                     .is_bind = reward.bind,
                                                     .page = ItemStore::BAG,
                                                     .cell = *cell});
      if (!added) return false;
      TellAdded(session, *added, ItemGetType::AwardItem);
    }
    return true;
  }

  static MailReward RewardOf(const Json& entry) {
    return {.type = static_cast<uint8_t>(entry["type"].AsInt()),
            .id = static_cast<uint16_t>(entry["item_id"].AsInt()),
            .count = static_cast<uint32_t>(std::max<int64_t>(1, entry["num"].AsInt64(1))),
            .bind = static_cast<uint8_t>(entry["bind"].AsInt())};
  }

  Game& game_;
  std::shared_ptr<Bots> bots_;
  std::map<uint32_t, std::vector<MailRecord>> boxes_;  // Newest first.
  std::map<uint32_t, bool> welcomed_;
  double next_id_ = FIRST_MAIL_ID;
};

}  // namespace

void AddMailHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots) {
  auto rules = std::make_shared<MailRules>(game, bots);
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Enter(*session); }).Detach();
  game.On<CSMailOpt>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSMailOpt& request) {
    if (request.op_type == 1) rules->Read(session.role_id, request.mail_id);
  });
  game.On<CSGetMail>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetMail& request) {
    rules->Take(session, request.mail_id_list);
  });
  game.On<CSGetAllMail>(Stage::IN_WORLD,
                        [rules](Game&, Session& session, const CSGetAllMail&) { rules->TakeAll(session); });
  game.On<CSDeleteMail>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSDeleteMail& request) {
    rules->Delete(session, request.mail_id_list);
  });

  control.Add("game/mail/send", [&game, bots, rules](const Json& args) {
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    std::vector<MailReward> rewards;
    for (const Json& entry : args["items"].Items()) {
      rewards.push_back({.type = static_cast<uint8_t>(entry["type"].AsInt()),
                         .id = static_cast<uint16_t>(entry["item_id"].AsInt()),
                         .count = static_cast<uint32_t>(std::max<int64_t>(1, entry["num"].AsInt64(1))),
                         .bind = static_cast<uint8_t>(entry["bind"].AsInt())});
    }
    if (rewards.size() > UINT8_MAX) throw ControlError("too many attachments");
    const Role* sender = bots->Find(args["from"].AsString());
    const MailRecord mail = rules->Send(role->id, args["title"].AsString("信件"), args["content"].AsString(),
                                        std::move(rewards), sender != nullptr ? sender->id : 0);
    return Json::Object({{"mail_id", std::bit_cast<double>(mail.mail_id.bits)}});
  });
  control.Add("game/mail/list", [&game, rules](const Json& args) {
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return rules->Describe(role->id);
  });
}

}  // namespace ostrel::testserver
