/*
 * Draws a level from above in three stages. Gather reduces the dormant scene to a Course of plain
 * world (x, z) shapes, LayOut derives the scale and the picture's size from their bounds, and the
 * Draw functions paint them onto one canvas in pixels. The order of painting decides what covers
 * what: the course first, then camera events and finish lines, then header and legend around it.
 * Course and Layout are built once and then read, so a new kind of mark needs a place in Course,
 * BoundsOf, a Draw function and the legend.
 */
#include "tools/CoursePreview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "camera/CameraAngle.h"
#include "match/GameManager.h"
#include "platform/data/FieldReaders.h"
#include "platform/data/SceneBuilder.h"
#include "platform/graphics/Renderers.h"
#include "platform/path/PathComponent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Font.h"
#include "runners/BonusCharacterController.h"
#include "tools/ColliderShape.h"
#include "tools/DormantScene.h"
#include "tools/LevelConventions.h"
#include "tools/PixelCanvas.h"
#include "track/Hazards.h"
#include "track/TrackEvents.h"

namespace tr {

namespace {

constexpr float kDrawStep = 0.5f;  // units between drawn path points
constexpr float kMarginLeft = 40.0f;
constexpr float kMarginRight = 150.0f;  // room for the camera event labels
constexpr float kHeader = 64.0f;
constexpr float kLegendRow = 20.0f;
constexpr float kMinWidth = 420.0f;
constexpr float kLabelGap = 15.0f;       // px between two labels in the margin
constexpr float kThinnestFinish = 7.0f;  // px: a thinner finish band is drawn this thick

Rgba Hex(unsigned rgb, float alpha = 1.0f) {
  return Rgba(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
              static_cast<float>(rgb & 0xff) / 255.0f, alpha);
}

const Rgba kBackground = Hex(0xf4f1ea);
const Rgba kInk = Hex(0x222222);
const Rgba kSpikes = Hex(0xd62728);
const Rgba kBar = Hex(0xff7f0e);
const Rgba kPendulum = Hex(0xa0217a);
const Rgba kHazard = Hex(0xb00020);
const Rgba kJump = Hex(0x6ac22f, 0.75f);
const Rgba kLadder = Hex(0xa0522d, 0.8f);
const Rgba kBillboard = Hex(0x3a6ea5);
const Rgba kEventPath = Hex(0x555555, 0.8f);
const Rgba kCrowd = Hex(0x333366);
// A lane's index in Course::lanes picks its colour and wraps round after eight, so the ninth lane
// has the first one's colour again. DrawCourse and DrawLegend must use the same rule or the legend
// misleads.
const unsigned kLaneColours[] = {0x1f77b4, 0x2ca02c, 0x17becf, 0xe377c2, 0xbcbd22, 0x8c564b, 0x7f7f7f, 0x393b79};
const unsigned kAngleColours[] = {0x1f4e9c, 0x138d75, 0x7d3c98, 0xc99a06};  // Back, Side, Top, Win

// The order of kAngleColours has to follow the enum's values. The mask keeps the index within the
// four entries; a fifth angle would share the first one's colour.
Rgba AngleColour(CameraAngle a) { return Hex(kAngleColours[static_cast<int>(a) & 3]); }

enum class HazardKind { Spikes, Bar, Pendulum, Other };

struct Hazard {
  HazardKind kind = HazardKind::Other;
  std::vector<glm::vec2> outline;
};

struct Sweep {
  glm::vec2 center{0.0f};
  float radius = 0.0f;
};

struct CameraEvent {
  CameraAngle angle = CameraAngle::Back;
  float distance = 0.0f;
  std::vector<glm::vec2> outline;  // the trigger volume; empty when the event has no trigger
  glm::vec2 at{0.0f};              // where the label points
};

struct Lane {
  std::string name;
  std::vector<glm::vec2> points;
};

// What the picture shows, in world (x, z).
struct Course {
  std::vector<std::pair<std::vector<glm::vec2>, Rgba>> floor;
  std::vector<Lane> lanes;
  std::vector<std::vector<glm::vec2>> eventPaths;
  std::vector<Hazard> hazards;
  std::vector<Sweep> sweeps;
  std::vector<std::pair<std::vector<glm::vec2>, Rgba>> zones;
  std::vector<std::vector<glm::vec2>> finishes;
  std::vector<glm::vec2> billboards;
  std::vector<CameraEvent> events;
  std::vector<glm::vec2> crowd;  // where the crowd's members start, on every lane
};

// Samples the path every kDrawStep and clamps the last sample to the end, so the drawn line
// reaches it: a length of 1.2 gives points at 0, 0.5, 1.0 and 1.2.
std::vector<glm::vec2> PathPoints(const Path& path) {
  std::vector<glm::vec2> out;
  const float length = path.length();
  // Written as a negation so that a NaN length is turned away too; it would fail the d >= length
  // test for ever and the loop would not end.
  if (!(length > 0.0f)) return out;
  for (float d = 0.0f;; d += kDrawStep) {
    const glm::vec3 p = path.PointAtDistance(std::min(d, length), EndOfPath::Stop);
    out.emplace_back(p.x, p.z);
    if (d >= length) break;
  }
  return out;
}

std::vector<glm::vec2> TriggerOutline(const SceneObject& o) {
  for (const auto& c : o.components()) {
    const auto* collider = dynamic_cast<const Collider*>(c.get());
    if (!collider || !collider->isTrigger) continue;
    if (auto shape = ColliderShape::Of(*collider)) return shape->TopOutline();
  }
  return {};
}

// The hazard a trigger volume belongs to: the nearest object above it (or itself) with a hazard component.
HazardKind KindOf(const SceneObject& o, const SceneObject& holder) {
  // The walk stops below the holder, which is no part of the level. If one object has several of
  // these components, the order of the tests decides.
  for (const Transform* t = &o.transform(); t && &t->object() != &holder; t = t->parent()) {
    const SceneObject& above = t->object();
    if (above.GetComponent<Spikes>()) return HazardKind::Spikes;
    if (above.GetComponent<Rotating>()) return HazardKind::Bar;
    if (above.GetComponent<AnimationTime>()) return HazardKind::Pendulum;
  }
  return HazardKind::Other;
}

// The members start on their lane at their spawn point's offset: z ahead along it, x to its right.
void GatherCrowd(DormantScene& scene, Course& course) {
  std::vector<BonusCharacterController*> crowds = scene.All<BonusCharacterController>();
  // This filter has to run before the template's crowds join the list. BuildTemplate puts its
  // objects under an inactive parent outside the scene's holder, so ActiveInScene is false for
  // them and they would all be dropped.
  std::erase_if(crowds, [&](BonusCharacterController* c) { return !scene.ActiveInScene(c->object()); });
  for (const GameManager* m : scene.All<GameManager>()) {
    if (!scene.ActiveInScene(m->object()) || m->levelType != LevelType::Bonus || !m->playerBonusTemplate) continue;
    DataErrors ignored;  // the checker reports a broken template
    if (SceneObject* spawned = scene.BuildTemplate(*m->playerBonusTemplate, ignored)) {
      spawned->GetComponentsInChildren(crowds);
    }
    break;
  }
  for (const Path* lane : scene.All<Path>()) {
    if (!scene.ActiveInScene(lane->object()) || lane->object().name() == kEventPathName || !lane->problem().empty())
      continue;
    for (const BonusCharacterController* crowd : crowds) {
      // A negative count is raised to 0 before the cast, as -1 would become a huge unsigned number
      // and every spawn point would count. With 10 spawn points, characters of 4 gives 4 members
      // and 25 gives 10.
      const std::size_t members =
          std::min(crowd->spawnPoints.size(), static_cast<std::size_t>(std::max(crowd->characters, 0)));
      for (std::size_t i = 0; i < members; ++i) {
        const Transform* point = crowd->spawnPoints[i].get();
        // An empty slot still uses up one of the members: 4 characters with one empty slot among
        // the first 4 give 3 dots per lane.
        if (!point) continue;
        const glm::vec3 offset = point->localPosition();
        // A spawn point at (1, 0, 3) lands 3 units along the lane and 1 unit to the side, turned
        // with the lane's direction there, so the group follows a bend. The offset's height is
        // dropped, as the picture is flat.
        const glm::vec3 at = lane->PointAtDistance(offset.z, EndOfPath::Stop) +
                             lane->RotationAtDistance(offset.z, EndOfPath::Stop) * glm::vec3(offset.x, 0.0f, 0.0f);
        course.crowd.emplace_back(at.x, at.z);
      }
    }
  }
}

Course Gather(DormantScene& scene) {
  Course course;
  const int ground = scene.engine().builder().LayerNamed("Ground");
  for (const MeshRenderer* m : scene.All<MeshRenderer>()) {
    const SceneObject& o = m->object();
    if (!scene.ActiveInScene(o) || o.layer() != ground || ground < 0) continue;
    // ColliderShape serves here just for its TopOutline: its kind is Box by default, and a mesh
    // size of (4, 1, 10) becomes half sizes of (2, 0.5, 5).
    ColliderShape box;
    box.toWorld = o.transform().localToWorld();
    box.center = m->offset;
    box.halfSize = m->size * 0.5f;
    course.floor.emplace_back(box.TopOutline(), m->DrawColor());
  }
  for (const Path* p : scene.All<Path>()) {
    if (!scene.ActiveInScene(p->object()) || !p->problem().empty()) continue;
    if (p->object().name() == kEventPathName) {
      course.eventPaths.push_back(PathPoints(*p));
    } else {
      course.lanes.push_back({p->object().name(), PathPoints(*p)});
    }
  }
  for (const Collider* c : scene.All<Collider>()) {
    const SceneObject& o = c->object();
    if (!c->isTrigger || !o.CompareTag("Obstacle") || !scene.ActiveInScene(o)) continue;
    auto shape = ColliderShape::Of(*c);
    if (!shape) continue;
    Hazard h{KindOf(o, scene.holder()), shape->TopOutline()};
    if (h.kind == HazardKind::Bar) {
      // The bar turns about its own object's position: its far end draws the circle it sweeps.
      const glm::vec3 pivot = o.transform().position();
      Sweep s{{pivot.x, pivot.z}, 0.0f};
      // The farthest outline corner sets the radius: a corner 3 units across and 4 along from the
      // pivot gives 5. The outline is read here, so it must not be moved into the hazards before
      // this.
      for (const glm::vec2& p : h.outline) s.radius = std::max(s.radius, glm::distance(p, s.center));
      course.sweeps.push_back(s);
    }
    course.hazards.push_back(std::move(h));
  }
  for (const ActionTrigger* a : scene.All<ActionTrigger>()) {
    if (!scene.ActiveInScene(a->object())) continue;
    course.zones.emplace_back(TriggerOutline(a->object()), a->triggerType == TriggerType::Jump ? kJump : kLadder);
  }
  for (const Finish* f : scene.All<Finish>()) {
    if (scene.ActiveInScene(f->object())) course.finishes.push_back(TriggerOutline(f->object()));
  }
  for (const Billboard* b : scene.All<Billboard>()) {
    if (!scene.ActiveInScene(b->object())) continue;
    const glm::vec3 p = b->transform().position();
    course.billboards.emplace_back(p.x, p.z);
  }
  for (const PathEvents* pe : scene.All<PathEvents>()) {
    const Path* path = pe->path.get();
    for (const PathEvent& e : pe->pathEvents) {
      CameraEvent ev{e.cameraAngle, e.distance, {}, {}};
      // The trigger's position wins; without a trigger the event's distance along the path gives
      // the place. An event with neither a trigger nor a usable path is left out, so the header's
      // count leaves it out too.
      if (const SceneObject* t = e.eventTrigger.get()) {
        ev.outline = TriggerOutline(*t);
        const glm::vec3 p = t->transform().position();
        ev.at = {p.x, p.z};
      } else if (path && path->problem().empty()) {
        const glm::vec3 p = path->PointAtDistance(e.distance, EndOfPath::Loop);
        ev.at = {p.x, p.z};
      } else {
        continue;
      }
      course.events.push_back(std::move(ev));
    }
  }
  GatherCrowd(scene, course);
  return course;
}

struct Bounds {
  glm::vec2 min{1e30f};
  glm::vec2 max{-1e30f};
  void Add(const glm::vec2& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const std::vector<glm::vec2>& ps) {
    for (const glm::vec2& p : ps) Add(p);
  }
  bool Empty() const { return min.x > max.x; }
};

// Whatever the picture draws in the course must be added here, since LayOut sizes the canvas from
// this box. A sweep counts with its whole circle, which can reach beyond the bar's outline.
Bounds BoundsOf(const Course& c) {
  Bounds b;
  for (const auto& f : c.floor) b.Add(f.first);
  for (const Lane& l : c.lanes) b.Add(l.points);
  for (const auto& p : c.eventPaths) b.Add(p);
  for (const Hazard& h : c.hazards) b.Add(h.outline);
  for (const Sweep& s : c.sweeps) {
    b.Add(s.center - glm::vec2(s.radius));
    b.Add(s.center + glm::vec2(s.radius));
  }
  for (const auto& z : c.zones) b.Add(z.first);
  for (const auto& f : c.finishes) b.Add(f);
  for (const glm::vec2& p : c.billboards) b.Add(p);
  b.Add(c.crowd);
  for (const CameraEvent& e : c.events) {
    b.Add(e.outline);
    b.Add(e.at);
  }
  // An empty course would leave the limits inside out and spoil the scale. It gets 10 by 10 units
  // round the origin, 12 by 12 with the border below.
  if (b.Empty()) {
    b.Add(glm::vec2(-5.0f));
    b.Add(glm::vec2(5.0f));
  }
  // The border also keeps each side at least 2 units long, so LayOut does not divide by zero when
  // the course is a single point.
  b.min -= glm::vec2(1.0f);  // a little floor around everything
  b.max += glm::vec2(1.0f);
  return b;
}

// World (x, z) to pixels: +Z up the picture.
struct View {
  Bounds bounds;
  float scale = 1.0f;  // px per unit
  glm::vec2 origin{0.0f};
  // w.y holds world z, measured down from the largest z because pixel rows grow downwards. With x
  // from -5, z up to 20, 10 px per unit and an origin of (40, 64), world (0, 20) goes to (90, 64)
  // and (0, 0) to (90, 264).
  glm::vec2 operator()(const glm::vec2& w) const {
    return {origin.x + (w.x - bounds.min.x) * scale, origin.y + (bounds.max.y - w.y) * scale};
  }
  std::vector<glm::vec2> operator()(const std::vector<glm::vec2>& ws) const {
    std::vector<glm::vec2> out;
    out.reserve(ws.size());
    for (const glm::vec2& w : ws) out.push_back((*this)(w));
    return out;
  }
};

// Works in pixels. The outline is first filled into a mask of its own, so that a tilted band gets
// black cells just where it covers the canvas, not over its whole bounding box. The cell must be
// above 0, and the callers pass 3 or more.
void DrawChecker(PixelCanvas& canvas, const std::vector<glm::vec2>& outline, float cell) {
  // A chequered band: the outline filled white, then every other cell of its bounding grid in black.
  canvas.FillPolygon(outline, Hex(0xffffff));
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2& p : outline) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The size is cut to whole pixels, so 2 more are added to hold the last partly covered column
  // and row: 10.6 px wide gives a mask of 12. It starts clear, and alpha 0 later means outside.
  PixelCanvas mask(static_cast<int>(hi.x - lo.x) + 2, static_cast<int>(hi.y - lo.y) + 2, Rgba(0.0f));
  std::vector<glm::vec2> local;
  for (const glm::vec2& p : outline) local.push_back(p - lo);
  mask.FillPolygon(local, Rgba(1.0f));
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (mask.image().Pixel(x, y).a == 0) continue;
      const int cx = static_cast<int>(static_cast<float>(x) / cell);
      const int cy = static_cast<int>(static_cast<float>(y) / cell);
      if ((cx + cy) % 2 == 0) canvas.Blend(static_cast<int>(lo.x) + x, static_cast<int>(lo.y) + y, kInk);
    }
  }
}

// The course and the legend both draw through this, so a changed style shows in both. The bar's
// legend swatch is the exception and has to be changed by hand in DrawLegend.
void DrawHazard(PixelCanvas& canvas, const std::vector<glm::vec2>& outline, HazardKind kind) {
  switch (kind) {
    case HazardKind::Spikes:
      canvas.FillPolygon(outline, Rgba(glm::vec3(kSpikes), 0.8f));
      canvas.OutlinePolygon(outline, 1.5f, kSpikes);
      break;
    case HazardKind::Bar: canvas.FillPolygon(outline, kBar); break;
    case HazardKind::Pendulum:
      canvas.FillPolygon(outline, Rgba(glm::vec3(kPendulum), 0.85f));
      canvas.OutlinePolygon(outline, 1.5f, kPendulum);
      break;
    case HazardKind::Other: canvas.OutlinePolygon(outline, 2.0f, kHazard); break;
  }
}

std::vector<glm::vec2> Square(glm::vec2 c, float half) {
  return {c + glm::vec2(-half, -half), c + glm::vec2(half, -half), c + glm::vec2(half, half),
          c + glm::vec2(-half, half)};
}

std::vector<glm::vec2> Diamond(glm::vec2 c, float half) {
  return {c + glm::vec2(0.0f, -half), c + glm::vec2(half, 0.0f), c + glm::vec2(0.0f, half), c + glm::vec2(-half, 0.0f)};
}

std::string Distance(float d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(d));
  return buf;
}

// The picture's layout: the course between a header and the legend, labels in the right margin.
struct Layout {
  View view;
  float width = 0.0f;        // px
  float height = 0.0f;       // px
  float courseRight = 0.0f;  // px, where the margin labels start
  float legendTop = 0.0f;    // px
};

Layout LayOut(const Course& course, float longSide) {
  Layout l;
  l.view.bounds = BoundsOf(course);
  const glm::vec2 extent = l.view.bounds.max - l.view.bounds.min;
  // The longer side is fitted to longSide within limits. At 1200 px, 202 units give about 5.9 px
  // per unit; 12 units would give 100 and are held to 60, and 1000 units would give 1.2 and are
  // raised to 2, so that course becomes 2000 px long.
  l.view.scale = std::clamp(longSide / std::max(extent.x, extent.y), 2.0f, 60.0f);
  const float courseWidth = extent.x * l.view.scale;
  l.width = std::max(kMinWidth, kMarginLeft + courseWidth + kMarginRight);
  // The marks take ten legend entries, or eleven with a crowd, which fit two by two into 6 rows.
  // Lanes add a row per pair, so 5 lanes make 9 rows. A thirteenth mark would need another row
  // here.
  const int legendRows = 6 + static_cast<int>((course.lanes.size() + 1) / 2);
  l.legendTop = kHeader + extent.y * l.view.scale + 20.0f;
  l.height = l.legendTop + static_cast<float>(legendRows) * kLegendRow + 16.0f;
  // Centres a course too narrow for kMinWidth: at 100 px wide, 420 - 40 - 150 - 100 leaves 130, so
  // it shifts right by 65. For a wider course nothing is left over and the shift is 0.
  l.view.origin = {kMarginLeft + std::max(0.0f, (l.width - kMarginLeft - kMarginRight - courseWidth) * 0.5f), kHeader};
  l.courseRight = l.view.origin.x + courseWidth;
  return l;
}

void DrawCourse(PixelCanvas& canvas, const View& view, const Course& course) {
  for (const auto& [outline, colour] : course.floor) canvas.FillPolygon(view(outline), Rgba(glm::vec3(colour), 1.0f));
  for (const auto& [outline, colour] : course.zones) canvas.FillPolygon(view(outline), colour);
  for (const Sweep& s : course.sweeps) {
    canvas.FillCircle(view(s.center), s.radius * view.scale, Rgba(glm::vec3(kBar), 0.18f));
    canvas.Ring(view(s.center), s.radius * view.scale, 1.5f, kBar);
  }
  for (const auto& p : course.eventPaths) canvas.DashedPolyline(view(p), 1.5f, 8.0f, 6.0f, kEventPath);
  for (std::size_t i = 0; i < course.lanes.size(); ++i) {
    const Rgba colour = Hex(kLaneColours[i % std::size(kLaneColours)]);
    const std::vector<glm::vec2> points = view(course.lanes[i].points);
    canvas.Polyline(points, 2.0f, colour);
    // The dot marks the lane's start, as the points begin at distance 0. A path without length has
    // no points.
    if (!points.empty()) canvas.FillCircle(points.front(), 4.0f, colour);
  }
  // Hazards over the lanes: where a lane meets one is what the picture is for.
  for (const Hazard& h : course.hazards) DrawHazard(canvas, view(h.outline), h.kind);
  for (const glm::vec2& b : course.billboards) canvas.FillPolygon(Square(view(b), 5.0f), kBillboard);
  for (const glm::vec2& m : course.crowd) canvas.FillCircle(view(m), 2.5f, kCrowd);
}

// Camera events as bands in the angle's colour and the finish line chequered, each with a label in the
// right margin, pushed apart where they would overlap.
void DrawMarkers(PixelCanvas& canvas, const Layout& layout, const Course& course, Font* font) {
  const View& view = layout.view;
  struct Label {
    glm::vec2 at;
    std::string text;
    Rgba colour;
  };
  std::vector<Label> labels;
  for (const CameraEvent& e : course.events) {
    const Rgba colour = AngleColour(e.angle);
    if (!e.outline.empty()) {
      canvas.FillPolygon(view(e.outline), Rgba(glm::vec3(colour), 0.55f));
      canvas.OutlinePolygon(view(e.outline), 1.0f, colour);
    } else {
      canvas.Ring(view(e.at), 6.0f, 2.0f, colour);
    }
    std::string text = std::string(EnumName(e.angle)) + " @" + Distance(e.distance);
    if (e.outline.empty()) text += " (no trigger)";
    labels.push_back({view(e.at), text, colour});
  }
  for (const auto& f : course.finishes) {
    std::vector<glm::vec2> band = view(f);
    // Measured after conversion, so the thickness limit is in pixels on the picture. A band from
    // 300 to 302 has its middle at 301 and is redrawn from 297.5 to 304.5, as a level rectangle
    // over its full width.
    Bounds box;
    box.Add(band);
    if (box.max.y - box.min.y < kThinnestFinish) {
      // Thinner than a few pixels a chequer reads as dashes: draw it thicker, centred on the line.
      const float middle = (box.min.y + box.max.y) * 0.5f;
      band = {{box.min.x, middle - kThinnestFinish * 0.5f},
              {box.max.x, middle - kThinnestFinish * 0.5f},
              {box.max.x, middle + kThinnestFinish * 0.5f},
              {box.min.x, middle + kThinnestFinish * 0.5f}};
    }
    DrawChecker(canvas, band, std::max(3.0f, view.scale * 0.5f));
    canvas.OutlinePolygon(band, 1.0f, kInk);
    box.Add(band);
    labels.push_back({{box.max.x, (box.min.y + box.max.y) * 0.5f}, "Finish", kInk});
  }
  // Sorted from the top down because the loop below can only push a label further down. Marks at
  // 100, 104 and 200 get labels at 104, 119 and 204.
  std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.at.y < b.at.y; });
  const float labelX = layout.courseRight + 12.0f;
  float nextY = 0.0f;
  for (const Label& l : labels) {
    const float y = std::max(l.at.y + 4.0f, nextY);
    nextY = y + kLabelGap;
    canvas.Line({layout.courseRight, l.at.y}, {labelX - 2.0f, y - 4.0f}, 1.0f, Rgba(glm::vec3(l.colour), 0.8f));
    canvas.Text(font, {labelX, y}, l.text, 12.0f, l.colour);
  }
}

void DrawHeader(PixelCanvas& canvas, const Layout& layout, const Course& course, const DormantScene& scene,
                const std::string& title, Font* font) {
  // FitText is called on the font itself, so the header has to stop here without one, while the
  // other functions just pass the pointer on to Text.
  if (!font) return;
  const GameManager* match = nullptr;
  for (const GameManager* m : scene.All<GameManager>()) {
    if (!match && scene.ActiveInScene(m->object())) match = m;
  }
  char line[160];
  std::snprintf(line, sizeof line, "%s, %zu lanes, %zu camera events; +Z up, %.1f px/unit",
                match ? (match->levelType == LevelType::Bonus ? "bonus level" : "race") : "no match controller",
                course.lanes.size(), course.events.size(), static_cast<double>(layout.view.scale));
  const float textWidth = layout.width - 24.0f;
  canvas.Text(font, {12.0f, 24.0f}, font->FitText(title, 16.0f, textWidth), 16.0f, kInk);
  canvas.Text(font, {12.0f, 46.0f}, font->FitText(line, 12.0f, textWidth), 12.0f, Hex(0x555555));
}

// Two columns: the lanes by colour, then every kind of mark.
void DrawLegend(PixelCanvas& canvas, const Layout& layout, const Course& course, Font* font) {
  const float column = (layout.width - 24.0f) / 2.0f;
  int item = 0;
  // Hands out places row by row, left then right: item 3 goes to the right column of the second
  // row. Each call uses up a place.
  auto slot = [&]() {
    const glm::vec2 at{12.0f + static_cast<float>(item % 2) * column,
                       layout.legendTop + static_cast<float>(item / 2) * kLegendRow};
    ++item;
    return at;
  };
  auto entry = [&](const std::string& text, auto&& swatch) {
    const glm::vec2 at = slot();
    swatch(at + glm::vec2(8.0f, 0.0f));
    canvas.Text(font, at + glm::vec2(22.0f, 4.0f), text, 12.0f, kInk);
  };
  for (std::size_t i = 0; i < course.lanes.size(); ++i) {
    const Rgba colour = Hex(kLaneColours[i % std::size(kLaneColours)]);
    entry(course.lanes[i].name,
          [&](glm::vec2 c) { canvas.Line(c - glm::vec2(7.0f, 0.0f), c + glm::vec2(7.0f, 0.0f), 2.5f, colour); });
  }
  // An odd number of lanes leaves the right place empty, so the marks begin on a new row, as the
  // row count in LayOut expects.
  if (course.lanes.size() % 2) slot();
  entry("event path", [&](glm::vec2 c) {
    canvas.DashedPolyline({c - glm::vec2(8.0f, 0.0f), c + glm::vec2(8.0f, 0.0f)}, 1.5f, 5.0f, 3.0f, kEventPath);
  });
  entry("finish line", [&](glm::vec2 c) { DrawChecker(canvas, Square(c, 6.0f), 3.0f); });
  entry("spikes", [&](glm::vec2 c) { DrawHazard(canvas, Square(c, 6.0f), HazardKind::Spikes); });
  entry("rotating bar (and its sweep)", [&](glm::vec2 c) {
    canvas.Ring(c, 6.0f, 1.5f, kBar);
    canvas.Line(c - glm::vec2(6.0f, 0.0f), c + glm::vec2(6.0f, 0.0f), 2.0f, kBar);
  });
  entry("pendulum", [&](glm::vec2 c) { DrawHazard(canvas, Diamond(c, 7.0f), HazardKind::Pendulum); });
  entry("other hazard", [&](glm::vec2 c) { DrawHazard(canvas, Square(c, 6.0f), HazardKind::Other); });
  entry("jump zone", [&](glm::vec2 c) { canvas.FillPolygon(Square(c, 6.0f), kJump); });
  entry("ladder entry / exit", [&](glm::vec2 c) { canvas.FillPolygon(Square(c, 6.0f), kLadder); });
  entry("billboard", [&](glm::vec2 c) { canvas.FillPolygon(Square(c, 5.0f), kBillboard); });
  if (!course.crowd.empty()) entry("crowd member's start", [&](glm::vec2 c) { canvas.FillCircle(c, 2.5f, kCrowd); });
  entry("camera event, by angle", [&](glm::vec2 c) {
    // One bar per angle, 3.5 px wide every 4 px, from -8 to 7.5 round the centre. The count has to
    // match kAngleColours.
    for (int a = 0; a < 4; ++a) {
      const float left = -8.0f + 4.0f * static_cast<float>(a);
      canvas.FillRect(c + glm::vec2(left, -6.0f), c + glm::vec2(left + 3.5f, 6.0f),
                      AngleColour(static_cast<CameraAngle>(a)));
    }
  });
}

}  // namespace

// The scene is not const because gathering a bonus level may build its player template into the
// scene's world; that copy stays until the scene is destroyed, and each further call builds
// another.
Image DrawCoursePreview(DormantScene& scene, const PreviewSettings& settings, Font* font) {
  const Course course = Gather(scene);
  const Layout layout = LayOut(course, settings.longSide);
  PixelCanvas canvas(static_cast<int>(std::ceil(layout.width)), static_cast<int>(std::ceil(layout.height)),
                     kBackground);
  DrawCourse(canvas, layout.view, course);
  DrawMarkers(canvas, layout, course, font);
  DrawHeader(canvas, layout, course, scene, settings.title, font);
  DrawLegend(canvas, layout, course, font);
  return canvas.image();
}

}  // namespace tr
