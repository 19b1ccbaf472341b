// The robot, seen from the demo's isometric camera: a small model of boxes and
// ellipsoids, ray cast per pixel and lit from the upper left, each surface shaded
// along one ramp of the default palette. Facing `direction` turns the model on
// the ground by 45 degrees per step; the ground point under it lands on the
// middle of its tile when the view is drawn at (tile x - 50, tile y - 50).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "demo/data/demo_data.h"
#include "demo/walk/walk_rules.h"

namespace demodata {
namespace {

struct Vec {
  double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Unit(Vec a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }

// Surfaces: a ramp of the default palette to shade along, or one glowing colour.
struct Material {
  uint8_t ramp;
  uint8_t glow;  // non-zero: this palette entry, unlit
};
constexpr Material Orange{6, 0}, Metal{5, 0}, Slate{15, 0}, Yellow{9, 0}, Red{2, 0}, Visor{0, 209};

// Model parts in the robot's own frame: x to its side, y up, z forward; pixels.
struct Box {
  Vec lo, hi;
  Material material;
};
struct Ellipsoid {
  Vec centre, radii;
  Material material;
};

constexpr std::array<Box, 12> Boxes = {{
    {{-9, 0, -8}, {-3, 6, 8}, Slate},        // treads
    {{3, 0, -8}, {9, 6, 8}, Slate},
    {{-7, 6, -5}, {7, 10, 5}, Slate},        // hips
    {{-10, 10, -7}, {10, 29, 7}, Orange},    // body
    {{-5, 17, 7}, {5, 25, 8.5}, Yellow},     // chest plate, on the front only
    {{-13.5, 14, -3}, {-10, 28, 3}, Metal},  // arms
    {{10, 14, -3}, {13.5, 28, 3}, Metal},
    {{-13.5, 14, -3}, {-10, 18, 10}, Metal}, // forearms held forward
    {{10, 14, -3}, {13.5, 18, 10}, Metal},
    {{-3, 29, -3}, {3, 33, 3}, Slate},       // neck
    {{-6, 37, 4}, {6, 41, 7.8}, Visor},      // eyes
    {{-0.8, 44, -0.8}, {0.8, 51, 0.8}, Slate},  // antenna
}};
constexpr std::array<Ellipsoid, 2> Ellipsoids = {{
    {{0, 39, 0}, {8.5, 7, 7}, Metal},  // head
    {{0, 52, 0}, {2.2, 2.2, 2.2}, Red},  // antenna tip
}};

struct Hit {
  double t = std::numeric_limits<double>::infinity();
  Vec normal{0, 0, 0};
  Material material{};
};

void HitBox(const Box& box, Vec o, Vec d, Hit& hit) {
  double near = -std::numeric_limits<double>::infinity(), far = std::numeric_limits<double>::infinity();
  Vec normal{0, 0, 0};
  const double lo[3] = {box.lo.x, box.lo.y, box.lo.z}, hi[3] = {box.hi.x, box.hi.y, box.hi.z};
  const double oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(dd[axis]) < 1e-12) {
      if (oo[axis] < lo[axis] || oo[axis] > hi[axis]) return;
      continue;
    }
    double t0 = (lo[axis] - oo[axis]) / dd[axis], t1 = (hi[axis] - oo[axis]) / dd[axis];
    const double side = t0 < t1 ? -1.0 : 1.0;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > near) {
      near = t0;
      normal = {axis == 0 ? side : 0, axis == 1 ? side : 0, axis == 2 ? side : 0};
    }
    far = std::min(far, t1);
  }
  if (near <= far && near > 0 && near < hit.t) hit = {near, normal, box.material};
}

void HitEllipsoid(const Ellipsoid& e, Vec o, Vec d, Hit& hit) {
  const Vec r = e.radii;
  const Vec so{(o.x - e.centre.x) / r.x, (o.y - e.centre.y) / r.y, (o.z - e.centre.z) / r.z};
  const Vec sd{d.x / r.x, d.y / r.y, d.z / r.z};
  const double a = Dot(sd, sd), b = 2 * Dot(so, sd), c = Dot(so, so) - 1;
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double t = (-b - std::sqrt(disc)) / (2 * a);
  if (t <= 0 || t >= hit.t) return;
  const Vec p = so + t * sd;
  hit = {t, Unit({p.x / r.x, p.y / r.y, p.z / r.z}), e.material};
}

// The camera looks down at 30 degrees (tiles are twice as wide as high); world x
// runs right on screen, y up, z toward the viewer.
constexpr double Elevation = 30.0 * 3.14159265358979323846 / 180.0;
const Vec ScreenDown{0, -std::cos(Elevation), std::sin(Elevation)};
const Vec ViewRay{0, -std::sin(Elevation), -std::cos(Elevation)};
const Vec Light = Unit({-0.55, 0.75, 0.45});

// Sprite pixel of the ground point under the robot: the tile's middle.
constexpr double AxisColumn = RobotOffset + 0.5;
constexpr double GroundRow = RobotOffset + TileSize / 2 - 0.5;
constexpr double ShadowRadius = 12.0;
constexpr uint8_t ShadowColour = 13;

uint8_t Shade(const Hit& hit, Vec forward, Vec side) {
  if (hit.material.glow != 0) return hit.material.glow;
  const Vec n = hit.normal.x * side + hit.normal.y * Vec{0, 1, 0} + hit.normal.z * forward;
  const double light = 0.22 + 0.78 * std::max(0.0, Dot(n, Light));
  const int shade = int(std::lround((1.0 - light) * 13.0)) + 1;
  return uint8_t(16 * hit.material.ramp + std::clamp(shade, 0, 14));
}

}  // namespace

Image MakeRobotView(uint8_t direction) {
  // Direction 7 faces the viewer; each step turns it 45 degrees toward the left of the screen.
  const double angle = (direction + 1) * 3.14159265358979323846 / 4.0;
  const Vec forward{-std::sin(angle), 0, std::cos(angle)};
  const Vec side{std::cos(angle), 0, std::sin(angle)};
  Image view{RobotWidth, RobotHeight, std::vector<uint8_t>(std::size_t(RobotWidth) * RobotHeight, 0)};
  for (int row = 0; row < RobotHeight; ++row) {
    for (int column = 0; column < RobotWidth; ++column) {
      const double u = column + 0.5 - AxisColumn, v = row + 0.5 - GroundRow;
      const Vec onScreen = u * Vec{1, 0, 0} + v * ScreenDown;
      const Vec origin = onScreen - 200.0 * ViewRay;
      // Into the robot's frame.
      const Vec o{Dot(origin, side), origin.y, Dot(origin, forward)};
      const Vec d{Dot(ViewRay, side), ViewRay.y, Dot(ViewRay, forward)};
      Hit hit;
      for (const Box& box : Boxes) HitBox(box, o, d, hit);
      for (const Ellipsoid& e : Ellipsoids) HitEllipsoid(e, o, d, hit);
      uint8_t& pixel = view.pixels[std::size_t(row) * RobotWidth + column];
      if (hit.t < std::numeric_limits<double>::infinity()) {
        pixel = Shade(hit, forward, side);
        continue;
      }
      const double toGround = -origin.y / ViewRay.y;
      const Vec ground = origin + toGround * ViewRay;
      if (ground.x * ground.x + ground.z * ground.z < ShadowRadius * ShadowRadius) pixel = ShadowColour;
    }
  }
  // Darken the rim of the figure so that it stands out from any floor.
  Image outlined = view;
  for (int row = 0; row < RobotHeight; ++row) {
    for (int column = 0; column < RobotWidth; ++column) {
      const uint8_t p = view.pixels[std::size_t(row) * RobotWidth + column];
      if (p == 0 || p == ShadowColour || p == Visor.glow) continue;
      const auto empty = [&](int r, int c) {
        if (r < 0 || c < 0 || r >= RobotHeight || c >= RobotWidth) return true;
        const uint8_t q = view.pixels[std::size_t(r) * RobotWidth + c];
        return q == 0 || q == ShadowColour;
      };
      if (empty(row - 1, column) || empty(row + 1, column) || empty(row, column - 1) || empty(row, column + 1)) {
        outlined.pixels[std::size_t(row) * RobotWidth + column] = uint8_t(p / 16 * 16 + 14);
      }
    }
  }
  return outlined;
}

int16_t RobotTopRow() {
  int16_t top = RobotHeight;
  for (uint8_t direction : {0, 1, 2, 3, 7}) {
    const Image view = MakeRobotView(direction);
    for (int16_t row = 0; row < top; ++row) {
      for (int16_t column = 0; column < RobotWidth; ++column) {
        if (view.pixels[std::size_t(row) * RobotWidth + column] != 0) top = std::min(top, row);
      }
    }
  }
  return top;
}

}  // namespace demodata
