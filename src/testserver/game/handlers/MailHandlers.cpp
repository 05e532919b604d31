#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/protocol/MailMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RecordJson.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MailHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/TimedMails.h"

namespace ostrel::testserver {
namespace {

// Mail ids are whole numbers carried as doubles; these start high so that their bytes are no small integers.
constexpr double FIRST_MAIL_ID = 4294967296.0 * 1000;
constexpr int64_t MAIL_EPOCH = 1262275200;  // 2010-01-01 00:00 at UTC+8, the zero of create_time.

constexpr std::string_view NEXT_MAIL_ID = "next_mail_id";  // The world's counter of mail ids.

Identity IdOf(double id) {
  return {std::bit_cast<uint64_t>(id)};
}

double NumberOf(Identity id) {
  return std::bit_cast<double>(id.bits);
}

// A mail in the form the mailbox kept before it kept the record's own fields: named fields, the mail id as
// a whole number, the attachments with their type, id, count and bind. Nothing when a field is missing or
// of another kind.
std::optional<MailRecord> OlderFormMail(const Json& row) {
  const auto numbers = [](const Json& object, std::initializer_list<std::string_view> keys) {
    return std::ranges::all_of(keys, [&](std::string_view key) { return object[key].IsNumber(); });
  };
  if (!numbers(row, {"mail_id", "src_id", "create_time", "is_read"}) || !row["title"].IsString() ||
      !row["content"].IsString() || !row["rewards"].IsArray())
    return std::nullopt;
  MailRecord mail{.mail_id = IdOf(static_cast<double>(row["mail_id"].AsInt64())),
                  .src_id = static_cast<uint32_t>(row["src_id"].AsInt64()),
                  .title = row["title"].AsString(),
                  .content = row["content"].AsString(),
                  .create_time = static_cast<uint32_t>(row["create_time"].AsInt64()),
                  .is_read = static_cast<uint8_t>(row["is_read"].AsInt())};
  for (const Json& reward : row["rewards"].Items()) {
    if (!numbers(reward, {"type", "id", "count", "bind"})) return std::nullopt;
    mail.reward_list.push_back({.type = static_cast<uint8_t>(reward["type"].AsInt()),
                                .id = static_cast<uint16_t>(reward["id"].AsInt()),
                                .count = static_cast<uint32_t>(reward["count"].AsInt64()),
                                .bind = TableFlag(reward["bind"])});
  }
  return mail;
}

// A role's mailbox as the store keeps it: its mails, newest first, each by the wire record's own fields
// (RecordsJson), and whether it was given the welcome. The mails in the older form are read too; a kept mail
// that cannot be read is logged and kept as it is, after the others, so that nothing of it is lost.
struct Mailbox {
  bool welcomed = false;
  std::vector<MailRecord> mails;
  std::vector<Json> unreadable;

  Json ToJson() const {
    return Json::Object({{"welcomed", welcomed}, {"mails", RecordsJson("mail", mails, unreadable)}});
  }
  static Mailbox FromJson(const Json& record) {
    Mailbox box{.welcomed = record["welcomed"].AsBool()};
    box.mails = RecordsFromJson<MailRecord>(record["mails"], "mail", OlderFormMail, box.unreadable);
    for (MailRecord& mail : box.mails) mail.is_has_gift = !mail.reward_list.empty();
    return box;
  }
  // Whether the store can take the mail: its fields fit on the wire.
  static bool CanKeep(const MailRecord& mail) { return RecordJson(mail).has_value(); }
};

// An attachment of the world file or of a test: {type, item_id, num, bind, quality, star, smith [5 lines]}.
MailReward RewardOf(const Json& entry) {
  MailReward reward{.type = static_cast<uint8_t>(entry["type"].AsInt()),
                    .id = static_cast<uint16_t>(entry["item_id"].AsInt()),
                    .count = static_cast<uint32_t>(std::max<int64_t>(1, entry["num"].AsInt64(1))),
                    .quality = static_cast<uint8_t>(entry["quality"].AsInt()),
                    .star = static_cast<uint8_t>(entry["star"].AsInt()),
                    .bind = TableFlag(entry["bind"])};
  for (size_t line = 0; line < reward.smith.size(); ++line)
    reward.smith[line] = entry["smith"].At(line).AsInt();
  return reward;
}

// The mailboxes, kept in the store. A role's first entry brings a welcome mail from the first bot with the
// world file's "mail" attachments (or a healing potion). Taking attachments puts them in the bag with the
// mail's change, in one transaction; a mail whose attachments do not fit stays as it is.
class MailRules {
 public:
  MailRules(Game& game, std::shared_ptr<Bots> bots)
      : game_(game), bots_(std::move(bots)), boxes_(game.world, "role_mailboxes") {}

  void Enter(Session& session) {
    Mailbox box = boxes_.Of(session.role_id);
    if (!box.welcomed) {
      const std::optional<MailRecord> welcome = Welcome();
      box.welcomed = true;
      if (welcome) box.mails.push_back(*welcome);
      if (!welcome || !Keep(session.role_id, box)) box = boxes_.Of(session.role_id);
    }
    session.Send(SCMailInfo{.send_type = 0, .mail_list = box.mails});
  }

  // Nothing, logged, when the store cannot take it.
  std::optional<MailRecord> Send(uint32_t role_id, std::string title, std::string content,
                                 std::vector<MailReward> rewards, uint32_t src_id) {
    std::optional<MailRecord> mail =
        NewMail(src_id, std::move(title), std::move(content), std::move(rewards));
    if (!mail) return std::nullopt;
    Mailbox box = boxes_.Of(role_id);
    box.mails.insert(box.mails.begin(), *mail);
    if (!Keep(role_id, box)) return std::nullopt;
    if (Session* session = SessionOf(game_, role_id)) session->Send(SCAddOneMail{.mail_item = *mail});
    return mail;
  }

  void Read(uint32_t role_id, Identity id) {
    Mailbox box = boxes_.Of(role_id);
    MailRecord* mail = Find(box, id);
    if (mail == nullptr || mail->is_read != 0) return;
    mail->is_read = 1;
    Keep(role_id, box);
  }

  void Take(Session& session, const std::vector<Identity>& ids) {
    SCGetMainItem taken;
    for (const Identity id : ids) {
      Mailbox box = boxes_.Of(session.role_id);
      MailRecord* mail = Find(box, id);
      if (mail == nullptr || mail->reward_list.empty()) continue;
      const MailRecord before = *mail;
      mail->is_read = 1;
      mail->reward_list.clear();
      mail->is_has_gift = false;
      // The attachments and the emptied mail are kept together, or neither is.
      const Json awards = AwardsOf(before);
      if (UngivenKind(awards)) {
        RefuseWithTip(session, "a mail's attachments", "a kind that has no meaning here",
                      TIP_AWARD_NOT_GIVEN);
        continue;
      }
      Role* role = game_.world.FindRole(session.role_id);
      if (role == nullptr ||
          !GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "a mail's attachments", [&] {
            if (!boxes_.Keep(session.role_id, box)) throw std::runtime_error("the mailbox is not kept");
          })) {
        Log(fmt::format("mail of role {} not taken: the bag has no room or the store refused",
                        session.role_id));
        TellRefusal(session, "背包空间不足，请整理后再领取附件");
        continue;
      }
      taken.mail_id_list.push_back(id);
    }
    if (!taken.mail_id_list.empty()) session.Send(taken);
  }

  void TakeAll(Session& session) {
    std::vector<Identity> ids;
    for (const MailRecord& mail : boxes_.Of(session.role_id).mails) ids.push_back(mail.mail_id);
    Take(session, ids);
  }

  void Delete(Session& session, const std::vector<Identity>& ids) {
    Mailbox box = boxes_.Of(session.role_id);
    SCDeleteMail deleted;
    for (const Identity id : ids) {
      if (Find(box, id) == nullptr) continue;
      std::erase_if(box.mails, [&](const MailRecord& mail) { return mail.mail_id == id; });
      deleted.mail_id_list.push_back(id);
    }
    if (deleted.mail_id_list.empty() || !Keep(session.role_id, box)) return;
    session.Send(deleted);
  }

  Json Describe(uint32_t role_id) {
    Json list = Json::Array();
    for (const MailRecord& mail : boxes_.Of(role_id).mails) {
      list.Push(Json::Object({{"mail_id", NumberOf(mail.mail_id)},
                              {"title", mail.title},
                              {"is_read", mail.is_read != 0},
                              {"rewards", static_cast<int>(mail.reward_list.size())}}));
    }
    return list;
  }

 private:
  bool Keep(uint32_t role_id, const Mailbox& box) {
    if (boxes_.Keep(role_id, box)) return true;
    ErrorLog("mail: the store cannot take the mailbox of role", role_id);
    return false;
  }

  // Ids go on from the store's counter, so that no mail id is used twice, after a restart either.
  std::optional<Identity> NextId() {
    const int64_t next = game_.world.Value(NEXT_MAIL_ID).value_or(static_cast<int64_t>(FIRST_MAIL_ID));
    if (!game_.world.SetValue(NEXT_MAIL_ID, next + 1)) return std::nullopt;
    return IdOf(static_cast<double>(next));
  }

  std::optional<MailRecord> Welcome() {
    std::vector<MailReward> rewards;
    for (const Json& entry : game_.world.Config()["mail"]["items"].Items())
      rewards.push_back(RewardOf(entry));
    if (rewards.empty()) rewards.push_back({.id = 561, .count = 5, .bind = 1});
    const auto senders = bots_->All();
    const std::string sender = senders.empty() ? "系统" : senders.front()->name;
    return NewMail(senders.empty() ? 0 : senders.front()->id, "欢迎来到江湖", sender + "送你一份见面礼。",
                   std::move(rewards));
  }

  // A mail of now with the next id; nothing, logged, when its fields do not fit on the wire or the store
  // cannot take the id.
  std::optional<MailRecord> NewMail(uint32_t src_id, std::string title, std::string content,
                                    std::vector<MailReward> rewards) {
    MailRecord mail{
        .src_id = src_id,
        .title = std::move(title),
        .content = std::move(content),
        .create_time = static_cast<uint32_t>(std::max<int64_t>(0, game_.world.Now() - MAIL_EPOCH)),
        .reward_list = std::move(rewards)};
    mail.is_has_gift = !mail.reward_list.empty();
    if (!Mailbox::CanKeep(mail)) {
      ErrorLog("mail: a mail too long for the wire is not sent:", mail.title);
      return std::nullopt;
    }
    const std::optional<Identity> id = NextId();
    if (!id) return std::nullopt;
    mail.mail_id = *id;
    return mail;
  }

  static MailRecord* Find(Mailbox& box, Identity id) {
    const auto found =
        std::ranges::find_if(box.mails, [&](const MailRecord& mail) { return mail.mail_id == id; });
    return found != box.mails.end() ? &*found : nullptr;
  }

  // A mail's attachments as award entries: each of its kind, an item with its wash lines.
  static Json AwardsOf(const MailRecord& mail) {
    Json awards = Json::Array();
    for (const MailReward& reward : mail.reward_list) {
      Json smith = Json::Array();
      for (const int32_t line : reward.smith) smith.Push(line);
      awards.Push(Json::Object(
          {{"type", reward.type},
           {"id", reward.id},
           {"count", reward.type == 0 ? std::max<int64_t>(1, reward.count) : int64_t{reward.count}},
           {"bind", reward.bind},
           {"smith", smith}}));
    }
    return awards;
  }

  Game& game_;
  std::shared_ptr<Bots> bots_;
  KeptStates<Mailbox> boxes_;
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
    for (const Json& entry : args["items"].Items()) rewards.push_back(RewardOf(entry));
    if (rewards.size() > UINT8_MAX) throw ControlError("too many attachments");
    const Role* sender = bots->Find(args["from"].AsString());
    const std::optional<MailRecord> mail =
        rules->Send(role->id, args["title"].AsString("信件"), args["content"].AsString(), std::move(rewards),
                    sender != nullptr ? sender->id : 0);
    if (!mail) throw ControlError("the store cannot take the mail");
    return Json::Object({{"mail_id", NumberOf(mail->mail_id)}});
  });
  control.Add("game/mail/list", [&game, rules](const Json& args) {
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return rules->Describe(role->id);
  });
  game.post_mail = [rules](uint32_t role_id, std::string title, std::string content,
                           std::vector<MailReward> rewards) {
    return rules->Send(role_id, std::move(title), std::move(content), std::move(rewards), 0).has_value();
  };
  AddTimedMails(game, [&game](uint32_t role_id, std::string title, std::string content,
                              std::vector<MailReward> rewards) {
    return game.post_mail(role_id, std::move(title), std::move(content), std::move(rewards));
  });
}

}  // namespace ostrel::testserver
