#pragma once

// The table of the wing evolution (data/config/auto_new/wing_auto.json): the evolution levels ("jinhua"),
// the special wing images and the magic-circle grades ("fazhen"). The levels and grades are lists from 1;
// the special images a map by image id, 0 to 31.

#include <map>
#include <string>

#include "client/game/common/CommonStruct.h"
#include "engine/base/Json.h"

namespace ostrel {

struct WingJinhuaRow {
  int level = 0;
  int big_grade = 0;
  int star = 0;  // 1 to 10 within the big grade.
  int res_id = 0;
  std::string image_name;
  int jinhua_grade = 0;
  int bless_val_limit = 0;
  int stuff_id = 0;
  int stuff_count = 0;
  double next_time = 0;  // Seconds; 0 when the row has none.
  int pack_num = 0;
  std::map<int, int> head_ids;  // head_id_<profession>.
  Attribute attr;
};

struct WingSpecialImgRow {
  int img_id = 0;
  int res_id = 0;
  std::string name;
  std::string dec;  // Shown while the image is not active.
  int item_id = 0;
  Attribute attr;
};

struct WingFazhenRow {
  int grade = 0;
  int big_grade = 0;
  int show_grade = 0;
  int star = 0;
  int res_id = 0;  // An effect animation.
  std::string name;
  int bless_val_limit = 0;
  int stuff_id = 0;
  int stuff_count = 0;
  double next_time = 0;
  int pack_num = 0;
  int active_image_id = 0;
  Attribute attr;
};

struct WingAutoConfig {
  std::map<int, WingJinhuaRow> jinhua;           // By level, from 1.
  std::map<int, WingSpecialImgRow> special_img;  // By image id.
  std::map<int, WingFazhenRow> fazhen;           // By grade, from 1.

  static WingAutoConfig Read(const Json& table);
  static WingAutoConfig Load();
};

}  // namespace ostrel
