#include "mapfile/MapFile.h"

#include <expat.h>

#include <charconv>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "mapfile/MapZones.h"

namespace ostrel {
namespace {

// How many times over the zone entries of a file may paint its map.
constexpr int MAX_REPAINTS = 64;
// The most zone entries read from a file.
constexpr size_t MAX_ZONE_ENTRIES = 1 << 16;

std::string_view Trim(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::optional<int> ToInt(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A zone entry as the file gives it, applied once the size is known.
struct ZoneEntry {
  std::map<std::string, std::string, std::less<>> attributes;
  std::string text;
  bool is_row = false;
  int line = 0;
};

// Collects the elements of the file; the grammar is checked afterwards.
struct Reader {
  static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& reader = *static_cast<Reader*>(data);
    const std::string_view element = name;
    ++reader.depth;
    reader.text.clear();
    if (reader.depth == 1) {
      reader.is_map = element == "map";
    } else if (reader.depth == 2) {
      reader.in_zones = element == "zones";
    } else if (reader.depth == 3 && reader.in_zones && (element == "row" || element == "rect")) {
      if (reader.entries.size() >= MAX_ZONE_ENTRIES) {  // Each costs far more than its text.
        reader.has_too_many_entries = true;
        return;
      }
      ZoneEntry entry{.is_row = element == "row",
                      .line = static_cast<int>(XML_GetCurrentLineNumber(reader.parser))};
      for (const XML_Char** pair = attributes; pair[0] != nullptr; pair += 2) {
        entry.attributes.emplace(pair[0], pair[1]);
      }
      reader.entries.push_back(std::move(entry));
      reader.in_entry = true;
    }
  }

  static void OnEnd(void* data, const XML_Char* name) {
    auto& reader = *static_cast<Reader*>(data);
    // The first of a value written twice, as the map window's reader of the same file takes it.
    if (reader.depth == 2 && !reader.in_zones) reader.values.try_emplace(name, reader.text);
    if (reader.depth == 3 && reader.in_entry) {
      reader.entries.back().text = reader.text;
      reader.in_entry = false;
    }
    if (reader.depth == 2) reader.in_zones = false;
    reader.text.clear();
    --reader.depth;
  }

  static void OnText(void* data, const XML_Char* text, int length) {
    static_cast<Reader*>(data)->text.append(text, static_cast<size_t>(length));
  }

  XML_Parser parser = nullptr;
  int depth = 0;
  bool is_map = false;
  bool in_zones = false;
  bool in_entry = false;
  bool has_too_many_entries = false;
  std::string text;
  std::map<std::string, std::string, std::less<>> values;
  std::vector<ZoneEntry> entries;
};

std::optional<int> Value(const Reader& reader, std::string_view key) {
  const auto found = reader.values.find(key);
  return found != reader.values.end() ? ToInt(found->second) : std::nullopt;
}

std::optional<int> Attribute(const ZoneEntry& entry, std::string_view key) {
  const auto found = entry.attributes.find(key);
  return found != entry.attributes.end() ? ToInt(found->second) : std::nullopt;
}

bool IsZoneValue(int value) {
  return value >= 0 && value <= ZONE_VALUE_MAX;
}

// "value" or "value*count" runs from the row's first tile.
bool ApplyRow(MapFile& map, const ZoneEntry& entry) {
  const std::optional<int> y = Attribute(entry, "y");
  if (!y || *y < 0 || *y >= map.logic_height) return false;
  std::vector<int> row;
  std::string_view rest = entry.text;
  while (!(rest = Trim(rest)).empty()) {
    const std::string_view run = rest.substr(0, rest.find_first_of(" \t\r\n"));
    rest.remove_prefix(run.size());
    const size_t star = run.find('*');
    const std::optional<int> value = ToInt(run.substr(0, star));
    const std::optional<int> count = star == std::string_view::npos ? 1 : ToInt(run.substr(star + 1));
    if (!value || !IsZoneValue(*value) || !count || *count < 1 ||
        *count > map.logic_width - static_cast<int>(row.size())) {
      return false;
    }
    row.insert(row.end(), static_cast<size_t>(*count), *value);
  }
  std::copy(row.begin(), row.end(), map.zones.begin() + static_cast<ptrdiff_t>(*y) * map.logic_width);
  return true;
}

// The part of a rectangle entry's tiles that lies inside the map, [left, right) × [bottom, top), or nothing
// when the entry does not give a rectangle.
struct TileSpan {
  int64_t left, bottom, right, top;
  int64_t Area() const { return std::max<int64_t>(right - left, 0) * std::max<int64_t>(top - bottom, 0); }
};

std::optional<TileSpan> ClipRect(const MapFile& map, const ZoneEntry& entry) {
  const auto x = Attribute(entry, "x"), y = Attribute(entry, "y");
  const auto w = Attribute(entry, "w"), h = Attribute(entry, "h");
  if (!x || !y || !w || !h || *w < 0 || *h < 0) return std::nullopt;
  return TileSpan{.left = std::max(*x, 0),
                  .bottom = std::max(*y, 0),
                  .right = std::min<int64_t>(int64_t{*x} + *w, map.logic_width),
                  .top = std::min<int64_t>(int64_t{*y} + *h, map.logic_height)};
}

// A rectangle of one value; the part outside the map is cut off.
bool ApplyRect(MapFile& map, const ZoneEntry& entry) {
  const std::optional<TileSpan> span = ClipRect(map, entry);
  const std::optional<int> zone = Attribute(entry, "zone");
  if (!span || !zone || !IsZoneValue(*zone)) return false;
  for (int64_t row = span->bottom; row < span->top; ++row) {
    for (int64_t column = span->left; column < span->right; ++column) {
      map.zones[static_cast<size_t>(row * map.logic_width + column)] = *zone;
    }
  }
  return true;
}

// The most tiles that an entry may paint: a row its width, a rectangle its part inside the map.
int64_t Area(const MapFile& map, const ZoneEntry& entry) {
  if (entry.is_row) return map.logic_width;
  const std::optional<TileSpan> span = ClipRect(map, entry);
  return span ? span->Area() : 0;
}

}  // namespace

std::optional<MapFile> ParseMapFile(std::string_view text, std::string_view name) {
  Reader reader;
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                            &XML_ParserFree);
  reader.parser = parser.get();
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), &Reader::OnStart, &Reader::OnEnd);
  XML_SetCharacterDataHandler(parser.get(), &Reader::OnText);
  if (text.size() > size_t{64} * 1024 * 1024 ||
      XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK) {
    ErrorLog("[GameMap] malformed map file", name, XML_ErrorString(XML_GetErrorCode(parser.get())),
             fmt::format("line {}", XML_GetCurrentLineNumber(parser.get())));
    return std::nullopt;
  }
  if (!reader.is_map) {
    ErrorLog("[GameMap] not a map file", name);
    return std::nullopt;
  }

  MapFile map;
  const std::optional<int> width = Value(reader, "logic_width"), height = Value(reader, "logic_height");
  if (!width || !height || *width < 1 || *height < 1 || *width > MapFile::MAX_SIDE ||
      *height > MapFile::MAX_SIDE || int64_t{*width} * *height > MapFile::MAX_TILES) {
    ErrorLog("[GameMap] map file without a sound size", name);
    return std::nullopt;
  }
  map.logic_width = *width;
  map.logic_height = *height;
  map.id = Value(reader, "id").value_or(0);
  map.res_id = Value(reader, "res_id").value_or(map.id);
  map.res_x = Value(reader, "res_x");
  map.res_y = Value(reader, "res_y");
  map.pixel_width = Value(reader, "pixel_width").value_or(0);
  map.pixel_height = Value(reader, "pixel_height").value_or(0);
  // A world far larger than its tiles would have the map pictures walk a grid without end.
  if (map.pixel_width <= 0 || map.pixel_width > MapFile::MAX_SIDE * MAP_TILE_WIDTH) {
    map.pixel_width = map.logic_width * MAP_TILE_WIDTH;
  }
  if (map.pixel_height <= 0 || map.pixel_height > MapFile::MAX_SIDE * MAP_TILE_HEIGHT) {
    map.pixel_height = map.logic_height * MAP_TILE_HEIGHT;
  }

  if (reader.has_too_many_entries) {
    ErrorLog("[GameMap] the map file has too many zone entries; the rest is skipped", name);
  }
  map.zones.assign(static_cast<size_t>(map.logic_width) * map.logic_height, ZONE_TYPE_NORMAL);
  // Entries may overlap, but a file that paints its map over this many times is no map: without a bound, a
  // file of whole-map rectangles would take hours to read.
  const int64_t paint_budget = int64_t{MAX_REPAINTS} * map.logic_width * map.logic_height;
  int64_t painted = 0;
  for (const ZoneEntry& entry : reader.entries) {
    painted += Area(map, entry);
    if (painted > paint_budget) {
      ErrorLog("[GameMap] the map file paints too many tiles; the rest is skipped", name,
               fmt::format("line {}", entry.line));
      break;
    }
    if (!(entry.is_row ? ApplyRow(map, entry) : ApplyRect(map, entry))) {
      ErrorLog("[GameMap] faulty zone entry skipped", name, fmt::format("line {}", entry.line));
    }
  }
  return map;
}

}  // namespace ostrel
