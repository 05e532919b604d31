#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"
#include "client/ports/EscortPort.h"
#include "engine/base/Singleton.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"

namespace ostrel {

class Json;

// The kinds of activation condition; each holds when its value is at most the role's property.
enum class Mars_cond_def { LOGIN = 0, VIP = 1, YB = 2, LEVEL = 3 };

struct MarsCond {
  Mars_cond_def type = Mars_cond_def::LEVEL;
  int64_t value = 0;
};

// A war pet of the pet table; position p (from 1) is the pet with server id p - 1.
struct PetRow {
  int id = 0;  // Its monster id.
  std::string name;
  std::vector<MarsCond> cond;
  std::vector<AttrBonus> pet_attr;
  std::vector<AttrBonus> attr;
  std::vector<std::pair<int, int>> skill;  // Id and level.
  int fightTimes = 0;
  int64_t moneyCount = 0;
};

using PetConfig = std::vector<PetRow>;

PetConfig ReadPetConfig(const Json& table);
PetConfig LoadPetConfig();  // The server's table "monster/PetConfig".

// The war-pet roster as the server reports it, the login days and the activation rules. It tells the scene
// which monsters are war pets.
class MarsData : public Singleton<MarsData>, public WarPetPort {
 public:
  explicit MarsData(PetConfig config = LoadPetConfig());

  const std::optional<std::vector<WarPet>>& GetPetData() const { return pet_data_list_; }
  const PetConfig& GetPetConfig() const { return config_; }
  const PetRow* Row(int position) const;
  int LoginDay() const { return login_day_; }
  bool CloseView() const { return close_view_; }

  // A pet whose id the table does not have is logged and dropped.
  void SetMarsList(const SCMarsList& message);
  void OnMarsUpdate(const SCMarsUpdate& message);

  bool IsMars(int monster_id) const override;
  bool CanActive(const std::vector<MarsCond>& conds) const;
  bool CanActive(int position) const;
  int HasActiveMars() const;

 private:
  bool KnowsPet(int64_t id, const char* what) const;

  PetConfig config_;
  std::optional<std::vector<WarPet>> pet_data_list_;
  int login_day_ = 0;
  bool close_view_ = false;
  WarPetPort::Binding port_binding_{*this};
};

}  // namespace ostrel
