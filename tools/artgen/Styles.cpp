/*
 * Paints still pictures and animation frames from simple shapes, choosing the painter by the
 * entry's style from one of two tables. A still painter gets a bitmap and a resolved colour, and
 * any label is written over its work afterwards. An animated painter gets the whole entry and a
 * phase from 0 up to, but not including, 1, and resolves the colour itself. Figures and their
 * layers go through one template that reads action and facing from the file name and hands the
 * painter a Pose, whose shared units make separately painted layers line up.
 */
#include "Styles.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace ostrel::artgen {
namespace {

constexpr float TURN = 2 * std::numbers::pi_v<float>;
constexpr float ROUND = 1e6;  // A corner radius that makes a disc of any square.
// The phases are 0, 1/6 and so on to 5/6. Phase 1 would repeat the first frame of a looping
// motion, so it is left out.
constexpr int ANIMATION_FRAMES = 6;

// Splits 0xRRGGBB into shares of 1, with full opacity: 0x33 becomes 51 / 255 = 0.2.
constexpr Color Rgb(unsigned rgb) {
  return {(rgb >> 16) / 255.F, (rgb >> 8 & 0xFF) / 255.F, (rgb & 0xFF) / 255.F, 1};
}

constexpr Color WHITE = Rgb(0xFFFFFF);
constexpr Color INK = Rgb(0x0B0908);
constexpr Color BRASS = Rgb(0xD9B566);
constexpr Color PARCHMENT = Rgb(0xF3E2B8);

// Serves the colour and both style tables. The reference points into the table, so the table must
// outlive its use; those passed here are static.
template <class Value>
const Value& Named(const std::map<std::string, Value>& table, const std::string& name) {
  const auto found = table.find(name);
  if (found == table.end()) throw std::runtime_error("unknown style or colour \"" + name + "\"");
  return found->second;
}

// Takes "#" with hexadecimal digits, a palette name, or, for "auto" or nothing, a colour picked by
// hashing the path. The same path thus keeps its colour from frame to frame and run to run,
// without any stored state.
Color ColorOf(const Entry& entry) {
  static const std::map<std::string, Color> PALETTE{{"black", INK},
                                                    {"blue", Rgb(0x3F78C8)},
                                                    {"brown", Rgb(0x7A5230)},
                                                    {"dark", Rgb(0x2B2622)},
                                                    {"gold", Rgb(0xE0AE3C)},
                                                    {"green", Rgb(0x4CA648)},
                                                    {"grey", Rgb(0x77777C)},
                                                    {"night", Rgb(0x27345C)},
                                                    {"orange", Rgb(0xDD7A28)},
                                                    {"purple", Rgb(0x8F52C4)},
                                                    {"red", Rgb(0xC03A30)},
                                                    {"teal", Rgb(0x34A5A0)},
                                                    {"white", WHITE},
                                                    {"yellow", Rgb(0xF5DC4A)}};
  static const std::vector<std::string> VARIED{"blue", "gold", "green", "orange", "purple", "red", "teal"};
  if (entry.color.starts_with('#')) return Rgb(std::stoul(entry.color.substr(1), nullptr, 16));
  if (!entry.color.empty() && entry.color != "auto") return Named(PALETTE, entry.color);
  // The pictures of one folder differ; the sheets of one figure do not.
  const bool one_figure = entry.style == "figure" || entry.style == "mount";
  // For "hero/run_3.png" the key of a figure is "hero", so its actions and facings share one
  // colour. Mounts rely on it too: WriteSheet changes the file name for each facing but not the
  // folder.
  const std::string key = one_figure ? entry.path.substr(0, entry.path.rfind('/')) : entry.path;
  // The names in VARIED must all be in PALETTE, or at() throws.
  return PALETTE.at(VARIED[std::hash<std::string>{}(key) % VARIED.size()]);
}

// Ink covers the whole shape first, and the coloured fill then leaves one pixel of it as an outer
// edge. The radius shrinks with the inset so that the two curves stay parallel.
void Rimmed(Bitmap& bitmap, float radius, Color top, Color bottom) {
  const Box box = bitmap.bounds();
  bitmap.Fill(box, radius, INK, INK);
  bitmap.Fill(box.Inset(1), radius - 1, top, bottom);
  bitmap.Stroke(box.Inset(1), radius - 1, 1.5F, BRASS, BRASS.Shaded(0.45F));
}

void Panel(Bitmap& bitmap, Color color) {
  Rimmed(bitmap, 8, color, color.Shaded(0.65F));
  bitmap.Stroke(bitmap.bounds().Inset(5), 4, 1, BRASS.Faded(0.25F), BRASS.Faded(0.1F));
}

void Inset(Bitmap& bitmap, Color color) {
  bitmap.Fill(bitmap.bounds(), 5, color.Shaded(0.4F), color.Shaded(0.6F));
  bitmap.Stroke(bitmap.bounds(), 5, 1.5F, BRASS.Shaded(0.3F), BRASS.Shaded(0.5F));
}

void Glossy(Bitmap& bitmap, float radius, Color color) {
  Rimmed(bitmap, radius, color, color.Shaded(0.4F));
  bitmap.Fill(bitmap.bounds().Inset(3), radius - 3, WHITE.Faded(0.18F), WHITE.Faded(-0.15F));
}

// The corners scale with the picture: a 48 pixel icon gets a radius of 8.
void Icon(Bitmap& bitmap, Color color) {
  Rimmed(bitmap, bitmap.bounds().ShorterSide() / 6, color.Shaded(0.35F), INK);
  bitmap.Glow(bitmap.bounds().Inset(3), color);
}

void Bar(Bitmap& bitmap, Color color) {
  bitmap.Fill(bitmap.bounds(), 4, color.Mixed(WHITE, 0.25F), color.Shaded(0.55F));
}

// A wide faint line goes down first and a narrow full one over it, which reads as a soft halo
// around the frame.
void Frame(Bitmap& bitmap, Color color) {
  bitmap.Stroke(bitmap.bounds(), 6, 5, color.Faded(0.3F), color.Faded(0.3F));
  bitmap.Stroke(bitmap.bounds().Inset(1), 5, 2, color, color.Shaded(0.8F));
}

// A round frame, outline only: the rim of a cell on a dial.
void Hoop(Bitmap& bitmap, Color color) {
  bitmap.Stroke(bitmap.bounds(), ROUND, 5, color.Faded(0.3F), color.Faded(0.3F));
  bitmap.Stroke(bitmap.bounds().Inset(1), ROUND, 2, color, color.Shaded(0.8F));
}

// A dark band that fades out at both ends.
void Ribbon(Bitmap& bitmap, Color color) {
  // Opacity climbs from 0 at an end to 0.8 at a fifth of the width: 100 pixels wide, it is 0.4 at
  // x = 10 and 0.8 from 20 to 80. WriteAtlas caps a ribbon at a quarter of its width, so both
  // fades lie within the caps.
  const float width = bitmap.bounds().width;
  bitmap.Paint(bitmap.bounds(), [&](float x, float) {
    return color.Faded(std::min(0.8F, 4 * std::min(x, width - x) / width));
  });
}

// A moon over ranges of hills.
void Backdrop(Bitmap& bitmap, Color color) {
  const Box box = bitmap.bounds();
  const Color haze = color.Mixed(BRASS, 0.45F);
  bitmap.Fill(box, 0, color.Shaded(0.3F), haze);
  const Box moon = Box::Around(box.width * 0.76F, box.height * 0.24F, box.height / 16, box.height / 16);
  // A negative inset grows the box, so the halo reaches a quarter of the picture's height beyond
  // the moon.
  bitmap.Glow(moon.Inset(-box.height / 4), PARCHMENT.Faded(0.3F));
  bitmap.Fill(moon, ROUND, PARCHMENT, PARCHMENT.Shaded(0.85F));
  // From the farthest range to the nearest: each is darker (shades 0.7, 0.45, 0.2) and sits lower,
  // and must be painted later to cover the one behind it.
  for (const float range : {1.F, 2.F, 3.F}) {
    const Color rock = color.Shaded(0.95F - 0.25F * range);
    bitmap.Paint(box, [&](float x, float y) {
      // Dividing by the height, not the width, keeps the hills' shape: a wider picture shows more
      // of them instead of stretching them. The added term shifts each range so that their peaks
      // do not line up.
      const float along = x / box.height * (2 + range) + range * 2;
      const float ridge =
          0.48F + 0.13F * range - 0.14F * std::abs(std::sin(along)) + 0.025F * std::sin(along * 4.3F);
      // Pixels below the ridge line, negative above it. The clamp to 0..1 leaves the sky untouched
      // and softens the edge over one pixel, while the haze thickens downwards, most of all in the
      // farthest range.
      const float below = y - ridge * box.height;
      return rock.Mixed(haze, std::clamp(below / box.height, 0.F, 1.F) / range)
          .Faded(std::clamp(below, 0.F, 1.F));
    });
  }
}

// A figure, or a layer of one, at one moment. The layers share its measures, so that sheets of one size fit
// over each other.
struct Pose {
  // `facing` runs clockwise from up, 0 to 7; `stride` spreads the legs and `swing` thrusts the weapon.
  Pose(const Bitmap& bitmap, int facing, float stride, float swing)
      : box(bitmap.bounds()),
        unit(std::min(box.height / 10, box.width / 7)),
        ahead_x(std::sin(facing * TURN / 8)),
        ahead_y(-std::cos(facing * TURN / 8)),
        stride(stride),
        swing(swing),
        bob(std::abs(stride) * 0.3F) {}

  // In units, from between the feet.
  Box At(float x, float up, float half_width, float half_height) const {
    // `up` is subtracted because y grows downwards. In a picture 120 high with a unit of 12, up =
    // 5 lands at y = 60.
    return Box::Around(box.width / 2 + x * unit, box.height - up * unit, half_width * unit,
                       half_height * unit);
  }
  // True for facings 2 to 6, sideways included. Sideways, ahead_y is zero but for rounding, which
  // the margin of 0.1 absorbs; facings 1 and 7 give about -0.7.
  bool ShowsFace() const { return ahead_y > -0.1F; }

  // Must stay declared before `unit`, which is computed from it: members are initialised in the
  // order of their declaration.
  Box box;
  // The unit fits 10 units of height and 7 of width: 96x120 gives min(12, 13.7) = 12. `ahead`
  // points where the figure faces on the screen: (0, -1) for facing 0, (1, 0) for 2, (0, 1) for 4.
  // `bob` is never negative, so the body rises with a step to either side.
  float unit, ahead_x, ahead_y, stride, swing, bob;
};

// Sideways, the stride moves the feet apart and together; facing up or down, it lifts one foot as
// the other drops. `bob` is left out so that the feet stay on the ground while the body rises.
void Legs(Bitmap& bitmap, Color color, const Pose& pose, float apart) {
  for (const float side : {-1.F, 1.F}) {
    const Box leg = pose.At(side * (apart + pose.stride * pose.ahead_x),
                            1.7F - side * pose.stride * pose.ahead_y * 0.4F, 0.5F, 1.2F);
    bitmap.Fill(leg, ROUND, color.Shaded(0.3F), color.Shaded(0.2F));
  }
}

// Painted from back to front: legs, robe, belt, hood, face. Seen from the side the robe narrows
// from 1.6 to 1.3 units, and the face shifts towards the facing.
void Body(Bitmap& bitmap, Color color, const Pose& pose) {
  Legs(bitmap, color, pose, 0.6F);
  const Box robe = pose.At(0, 4.3F + pose.bob, 1.6F - 0.3F * std::abs(pose.ahead_x), 2.3F);
  bitmap.Fill(robe, pose.unit, color, color.Shaded(0.45F));
  bitmap.Stroke(robe, pose.unit, 1, INK, INK);
  bitmap.Fill(pose.At(0, 4 + pose.bob, 1.3F, 0.2F), 1, BRASS, BRASS.Shaded(0.6F));
  bitmap.Fill(pose.At(0, 7.6F + pose.bob, 1.3F, 1.3F), ROUND, color.Shaded(0.7F), color.Shaded(0.35F));
  if (pose.ShowsFace())
    bitmap.Fill(pose.At(pose.ahead_x * 0.5F, 7.4F + pose.bob, 0.8F, 0.85F), ROUND, PARCHMENT, BRASS);
}

// The weapon stays in one hand as the figure turns: 1.7 units to the right when it faces up, to
// the left when it faces down. A full swing thrusts it ahead, sideways from 1.5 to 3 units out,
// facing down from 5.3 to 4.3 units up.
void Weapon(Bitmap& bitmap, Color color, const Pose& pose) {
  const float x = pose.ahead_x * (1.5F + pose.swing * 1.5F) - pose.ahead_y * 1.7F;
  const float up = 5.3F - pose.ahead_y * pose.swing;
  bitmap.Fill(pose.At(x, up, 0.18F, 2), ROUND, WHITE, color);
  bitmap.Fill(pose.At(x, up - 1.2F, 0.5F, 0.12F), ROUND, BRASS, BRASS.Shaded(0.6F));
}

void Wings(Bitmap& bitmap, Color color, const Pose& pose) {
  const float spread = 1 - 0.35F * std::abs(pose.ahead_x);
  for (const float side : {-1.F, 1.F}) {
    // The outermost feather comes first, so that the inner ones overlap it. The stride is
    // multiplied by the feather's number: the innermost stays still and the tip travels farthest,
    // as if hinged at the back.
    for (const float feather : {3.F, 2.F, 1.F, 0.F}) {
      const Box plume = pose.At(side * spread * (1 + 0.65F * feather) - pose.ahead_x * 0.8F,
                                5.4F + feather * (0.45F + pose.stride), 0.45F, 1.3F + 0.15F * feather);
      bitmap.Fill(plume, ROUND, color.Mixed(WHITE, 0.6F), color.Shaded(0.6F));
    }
  }
}

// Sits on the hood that Body paints at 7.6 units, and must add the same `bob` or it would part
// from the head in a step. The brim covers the foot of the crown.
void Hat(Bitmap& bitmap, Color color, const Pose& pose) {
  bitmap.Fill(pose.At(0, 8.8F + pose.bob, 1, 0.5F), ROUND, color, color.Shaded(0.6F));
  bitmap.Fill(pose.At(0, 8.4F + pose.bob, 2.1F, 0.25F), ROUND, color, color.Shaded(0.4F));
}

void Beast(Bitmap& bitmap, Color color, const Pose& pose) {
  Legs(bitmap, color, pose, 1.3F);
  // Moves head, horns and eyes together: sideways by 0.9 units at rest and 1.9 at full swing, not
  // at all when facing straight up or down.
  const float lunge = pose.ahead_x * (0.9F + pose.swing);
  // Horns go before trunk and head, so that they seem to grow from behind.
  for (const float side : {-1.F, 1.F}) {
    bitmap.Fill(pose.At(lunge + side * 1.1F, 7.3F + pose.bob, 0.25F, 0.9F), ROUND, PARCHMENT, BRASS);
  }
  bitmap.Fill(pose.At(0, 3.8F + pose.bob, 2.5F, 2.1F), ROUND, color, color.Shaded(0.35F));
  bitmap.Fill(pose.At(lunge, 5.8F + pose.bob, 1.5F, 1.3F), ROUND, color, color.Shaded(0.55F));
  if (!pose.ShowsFace()) return;
  for (const float side : {-1.F, 1.F}) {
    bitmap.Glow(pose.At(lunge * 1.3F + side * 0.55F, 6 + pose.bob, 0.45F, 0.45F), WHITE);
  }
}

// A steed seen from above and aside: four legs, a long barrel along its facing, a saddle, a head ahead.
void Steed(Bitmap& bitmap, Color color, const Pose& pose) {
  // Half the barrel's length, less its round end: 1.2 units seen from the front, 2.8 from the
  // side.
  const float length = 1.2F + 1.6F * std::abs(pose.ahead_x);
  for (const float end : {-1.F, 1.F}) {
    for (const float side : {-1.F, 1.F}) {
      // The sign is the same for legs that are diagonal to each other, so these move as a pair, as
      // in a trot.
      const float step = end * side * pose.stride * 0.5F;
      bitmap.Fill(pose.At(end * length * 0.8F + side * 0.35F + step * pose.ahead_x,
                          1.3F - step * pose.ahead_y, 0.35F, 1.2F),
                  ROUND, color.Shaded(0.35F), color.Shaded(0.2F));
    }
  }
  bitmap.Fill(pose.At(0, 3.2F + pose.bob, length + 1, 1.3F), ROUND, color, color.Shaded(0.4F));
  bitmap.Fill(pose.At(0, 4.1F + pose.bob, 1, 0.45F), ROUND, BRASS, BRASS.Shaded(0.5F));
  const Box head = pose.At(pose.ahead_x * (length + 1.4F), 4.6F + pose.bob - pose.ahead_y * 0.8F, 0.9F, 1);
  bitmap.Fill(head, ROUND, color.Shaded(0.9F), color.Shaded(0.45F));
  bitmap.Stroke(head, ROUND, 1, INK, INK);
}

void Figure(Bitmap& bitmap, Color color, const Pose& pose) {
  Body(bitmap, color, pose);
  Weapon(bitmap, BRASS, pose);
}

// The sheet's file name tells what the figure does and where it faces: "run_3.png", "big_0_run_3.png".
template <void (*PAINT)(Bitmap&, Color, const Pose&)>
void Moving(Bitmap& bitmap, const Entry& entry, float phase) {
  // The leading "_" lets an action match at the start of a name too: "run_3.png" becomes
  // "_run_3.png". The folder is cut off so that its name cannot match.
  const std::string name = "_" + entry.path.substr(entry.path.rfind('/') + 1);
  const auto does = [&](const char* action) { return name.find(action) != std::string::npos; };
  // The character before the extension; at() throws for a name without one. WriteSheet adds such a
  // digit for each facing of a mount.
  const char last = name.at(name.rfind('.') - 1);
  // Walking swings the legs fully; any other action sways them by 0.15, so that a standing figure
  // still moves.
  const float stride = std::sin(phase * TURN) * (does("_run") || does("_walk") || does("_move") ? 1 : 0.15F);
  // Half a turn, so a thrust goes out and back without swinging behind: 0, 0.5, 0.87, 1, 0.87, 0.5
  // over the six frames.
  const float swing = does("_at") ? std::sin(phase * TURN / 2) : 0;
  // An action that starts with "d" darkens from full colour to a sixth of it in the last frame.
  const Color color = ColorOf(entry).Shaded(does("_d") ? 1 - phase : 1);
  // Anything but a digit from 0 to 7 means facing 4, towards the viewer.
  PAINT(bitmap, color, Pose(bitmap, last >= '0' && last <= '7' ? last - '0' : 4, stride, swing));
}

// Motes that circle a pulsing glow.
void Sparks(Bitmap& bitmap, const Entry& entry, float phase) {
  constexpr int MOTES = 5;
  const Box box = bitmap.bounds();
  const Color color = ColorOf(entry);
  const float size = box.ShorterSide() / 9;
  bitmap.Glow(box, color.Faded(0.35F + 0.15F * std::sin(phase * TURN)));
  for (int mote = 0; mote < MOTES; ++mote) {
    // In one loop a mote moves only as far as the place of the next, 72 degrees. As all look
    // alike, the loop closes without a jump.
    const float angle = (mote + phase) * TURN / MOTES;
    const Box spot = Box::Around(box.width * (0.5F + 0.38F * std::cos(angle)),
                                 box.height * (0.5F + 0.38F * std::sin(angle)), size, size);
    bitmap.Glow(spot, color);
    bitmap.Glow(spot.Inset(size / 2), WHITE);
  }
}

// A title over a role's head: a band that shimmers under its label, with motes circling it.
void Banner(Bitmap& bitmap, const Entry& entry, float phase) {
  const Box box = bitmap.bounds();
  const Color color = ColorOf(entry);
  const Box band = Box::Around(box.width / 2, box.height / 2, box.width / 2, box.height * 0.3F);
  const float sheen = 0.15F + 0.15F * std::sin(phase * TURN);
  bitmap.Paint(band, [&](float x, float) {
    const float from_end = std::min(x - band.x, band.x + band.width - x);
    return color.Shaded(0.45F).Faded(std::min(0.9F, 4 * from_end / band.width));
  });
  // Between band and label, so that the motes pass over the band but never hide the text.
  Sparks(bitmap, entry, phase);
  if (!entry.label.empty())
    bitmap.Write(entry.label, band.Inset(band.height / 8), PARCHMENT.Mixed(WHITE, sheen));
}

// A flat ring that lies around the feet and pulses.
void Ring(Bitmap& bitmap, const Entry& entry, float phase) {
  constexpr float RADIUS = 0.8F;
  constexpr float THICKNESS = 0.14F;
  const Box box = bitmap.bounds();
  const Color color = ColorOf(entry).Mixed(WHITE, 0.15F + 0.15F * std::sin(phase * TURN));
  bitmap.Paint(box, [&](float x, float y) {
    // Each axis is scaled to -1..1, so a bitmap wider than high gives a flat ellipse. Opacity
    // peaks at 0.8 of the way to the edge and is gone at 0.66 and 0.94, which keeps the ring clear
    // of the border.
    const float across = std::hypot(2 * x / box.width - 1, 2 * y / box.height - 1);
    return color.Faded(std::clamp(1 - std::abs(across - RADIUS) / THICKNESS, 0.F, 1.F));
  });
}

}  // namespace

// "clear" and "glyph" paint nothing themselves. A glyph is its label, written below in the entry's
// own colour, where other styles write theirs in parchment.
Bitmap PaintPicture(const Entry& entry) {
  static const std::map<std::string, void (*)(Bitmap&, Color)> STYLES{
      {"backdrop", Backdrop},
      {"bar", Bar},
      {"button", [](Bitmap& bitmap, Color color) { Glossy(bitmap, 8, color); }},
      {"clear", [](Bitmap&, Color) {}},
      {"disc", [](Bitmap& bitmap, Color color) { Glossy(bitmap, ROUND, color); }},
      {"figure", [](Bitmap& bitmap, Color color) { Figure(bitmap, color, Pose(bitmap, 4, 0, 0)); }},
      {"frame", Frame},
      {"glow", [](Bitmap& bitmap, Color color) { bitmap.Glow(bitmap.bounds(), color); }},
      {"glyph", [](Bitmap&, Color) {}},
      {"hoop", Hoop},
      {"map", [](Bitmap& bitmap, Color color) { Glossy(bitmap, ROUND, color); }},
      {"icon", Icon},
      {"inset", Inset},
      {"panel", Panel},
      {"ribbon", Ribbon},
      {"tab", [](Bitmap& bitmap, Color color) { Glossy(bitmap, 4, color); }},
      {"veil", [](Bitmap& bitmap, Color color) {
         bitmap.Fill(bitmap.bounds(), 4, color.Faded(0.6F), color.Faded(0.6F));
       }}};
  Bitmap bitmap(entry.width, entry.height);
  const Color color = ColorOf(entry);
  Named(STYLES, entry.style)(bitmap, color);
  if (entry.label.empty()) return bitmap;

  const Box box = bitmap.bounds();
  if (entry.style == "glyph") {
    bitmap.Write(entry.label, box.Inset(1), color);
  } else if (entry.style == "map") {
    // Along the top, clear of the middle, where the layout writes the scene's name and the position.
    bitmap.Write(entry.label,
                 Box::Around(box.width / 2, box.height * 0.2F, box.width * 0.25F, box.height / 10),
                 PARCHMENT);
  } else {
    bitmap.Write(entry.label, Box::Around(box.width / 2, box.height / 2, box.width * 0.4F, box.height / 4),
                 PARCHMENT);
  }
  return bitmap;
}

std::vector<Bitmap> PaintAnimation(const Entry& entry) {
  static const std::map<std::string, void (*)(Bitmap&, const Entry&, float)> STYLES{
      {"beast", Moving<Beast>}, {"body", Moving<Body>},     {"figure", Moving<Figure>},
      {"hat", Moving<Hat>},     {"weapon", Moving<Weapon>}, {"wings", Moving<Wings>},
      {"sparks", Sparks},       {"mount", Moving<Steed>},   {"ring", Ring},
      {"banner", Banner}};
  std::vector<Bitmap> frames;
  for (int frame = 0; frame < ANIMATION_FRAMES; ++frame) {
    // The reference from emplace_back is used up before the next frame is added, so the vector may
    // move its bitmaps as it grows.
    Named(STYLES, entry.style)(frames.emplace_back(entry.width, entry.height), entry,
                               static_cast<float>(frame) / ANIMATION_FRAMES);
  }
  return frames;
}

}  // namespace ostrel::artgen
