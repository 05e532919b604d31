#pragma once

#include "client/gameui/displays/LayeredDisplay.h"
#include "protocolcommon/AttrTable.h"
#include "protocolcommon/records/SceneRecords.h"

namespace ostrel {

// The figure of a monster, or of a humanoid, which is drawn from the sheets of a role.
class MonsterDisplay final : public LayeredDisplay {
 public:
  explicit MonsterDisplay(Node* parent = nullptr, int z_order = 0);

  // Shows a monster of the scene, by its attribute slots, as the present entity type. One without a body
  // changes nothing.
  void Reset(const AttrTable& attr);
  void SetMonsterVo(const AttrTable& attr, EntityType entity_type = EntityType::Monster);
  void SetMonsterResId(int body_res_id);
  void SetEntityType(EntityType entity_type);
  void Show() override;

 private:
  EntityType entity_type_ = EntityType::Monster;
};

}  // namespace ostrel
