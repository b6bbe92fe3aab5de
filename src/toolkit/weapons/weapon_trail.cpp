#include "toolkit/weapons/weapon_trail.h"

#include <algorithm>

#include "engine/assets/mesh.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/abilities/countdown.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

constexpr float kOverhang = 0.2F;                // of the blade's length, beyond each of its ends
constexpr float kFastestSwing = 300;             // m/s; a weapon that moves faster has been put somewhere else
constexpr float kLongestSwingFrame = 1.0F / 30;  // seconds; a hitch lets it move no further than a frame this long

Routine WaitOutsideHitStops(float seconds, AbilityPtr ability) {
  for (Countdown left(seconds); left.running(); left.CountUnless(ability && ability->hitStopCurrentlyActive)) {
    co_await left.Step();
  }
}

}  // namespace

void Tarq_WeaponTrail::OnLateFrame() {
  if (Enabled) WeaponTrailManager();
}

void Tarq_WeaponTrail::OnDisable() {
  if (!World::Current().closing()) Hide();
}

void Tarq_WeaponTrail::OnDestroy() {
  if (World::Current().closing()) return;
  if (weaponTrailObject) weaponTrailObject->Destroy();
  if (weaponTrailMesh) weaponTrailMesh->Destroy();
}

Routine Tarq_WeaponTrail::Activate(float duration, float delay, std::optional<std::vector<Color>> colours,
                                   AbilityPtr activatedAbility) {
  if (colours) trailColours = std::move(*colours);
  const int request = ++latestRequest;

  auto windUp = WaitOutsideHitStops(delay, activatedAbility);
  co_await windUp;
  if (destroyed() || request != latestRequest) co_return;
  Show();

  auto swing = WaitOutsideHitStops(duration, activatedAbility);
  co_await swing;
  if (request == latestRequest) Hide();
}

void Tarq_WeaponTrail::InterruptTrail() {
  ++latestRequest;
  Hide();
}

void Tarq_WeaponTrail::Setup() {
  if (!weaponTrailObject) {
    if (!weaponTrailMesh) weaponTrailMesh = Resources::Create<engine::Mesh>(name() + "TrailMesh");
    weaponTrailObject = SceneObject::Create(name() + "_Tarq_WeaponTrail");
    weaponTrailObject->SetActive(false);
    weaponTrailObject->AddComponent<engine::MeshHolder>().mesh = weaponTrailMesh;
    weaponTrailObject->AddComponent<engine::MeshRenderer>().materials = {trailMaterial};
  }
  Tarq_Utilities::PoolObject(weaponTrailObject, 0);
}

void Tarq_WeaponTrail::Show() {
  if (!weaponTrailObject) Setup();
  trailPoints.clear();
  weaponTrailMesh->Clear();
  previousPosition = object().position();
  modelRenderers = object().GetComponentsBelow<Renderer>();
  weaponTrailObject->SetParent(nullptr);
  weaponTrailObject->SetActive(true);
  Enabled = true;
}

void Tarq_WeaponTrail::Hide() {
  Enabled = false;
  Tarq_Utilities::PoolObject(weaponTrailObject, 0);
}

void Tarq_WeaponTrail::WeaponTrailManager() {
  if (!weaponBase || !weaponTip) {
    Log::Warning("Weapon Base or Tip not configured for weapon's trail");
    return;
  }
  // Nothing of an invisible swing is kept, or the ribbon would draw it once the model shows again.
  if (ModelHidden()) {
    trailPoints.clear();
    if (weaponTrailMesh && !weaponTrailMesh->vertices().empty()) weaponTrailMesh->Clear();
    return;
  }
  TakeSample();
  RemoveOldTrailPoints();
  if (!weaponTrailMesh) return;
  // One sample, or none, draws nothing: a ribbon from before a jump, or one whose samples have all aged out, goes.
  if (trailPoints.size() >= 2) {
    BuildMesh();
  } else if (!weaponTrailMesh->vertices().empty()) {
    weaponTrailMesh->Clear();
  }
}

bool Tarq_WeaponTrail::ModelHidden() const {
  const auto shown = [](const Handle<Renderer>& renderer) { return renderer && renderer->enabled(); };
  return !modelRenderers.empty() && std::ranges::none_of(modelRenderers, shown);
}

void Tarq_WeaponTrail::TakeSample() {
  if (object().position() != previousPosition) {
    // The ribbon must not join the places before and after a teleport. A body carries the weapon only in the frames
    // that take a physics step, by the whole step's way, and in slow motion a step outlasts several frames.
    const float moveSeconds = std::max(Time::frameTime(), Time::physicsStep());
    // A hitch is counted in real time: at a high game speed each frame carries a longer stretch of play.
    const float longestSwingFrame = kLongestSwingFrame * std::max(Time::timeScale(), 1.0F);
    const float farthestSwing = kFastestSwing * std::min(moveSeconds, longestSwingFrame);
    if (Distance(previousPosition, object().position()) > farthestSwing) trailPoints.clear();
    previousPosition = object().position();
    trailPoints.push_back({Time::now(), weaponBase->position(), weaponTip->position()});
  } else if (!trailPoints.empty()) {
    trailPoints.back().basePosition = weaponBase->position();
    trailPoints.back().tipPosition = weaponTip->position();
  }
}

void Tarq_WeaponTrail::RemoveOldTrailPoints() {
  std::erase_if(trailPoints, [&](const TrailPoint& point) { return Time::now() - point.timeCreated > trailLifeTime; });
}

void Tarq_WeaponTrail::BuildMesh() {
  const std::size_t count = trailPoints.size();
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> triangles;
  vertices.reserve(2 * count);
  colors.reserve(2 * count);
  uvs.reserve(2 * count);
  triangles.reserve(6 * (count - 1));

  for (const TrailPoint& point : trailPoints) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const Vector3 overhang = (point.tipPosition - point.basePosition) * kOverhang;
    const float along = static_cast<float>(first) / static_cast<float>(2 * count);
    vertices.insert(vertices.end(), {point.basePosition - overhang, point.tipPosition + overhang});
    uvs.insert(uvs.end(), {Vector2(along, 0), Vector2(along, 1)});
    colors.insert(colors.end(), 2, ColorAt(Time::now() - point.timeCreated));
    if (first > 0) triangles.insert(triangles.end(), {first - 2, first - 1, first, first + 1, first, first - 1});
  }

  weaponTrailMesh->Clear();
  weaponTrailMesh->SetVertices(std::move(vertices));
  weaponTrailMesh->SetColors(std::move(colors));
  weaponTrailMesh->SetUvs(std::move(uvs));
  weaponTrailMesh->SetTriangles(triangles);
}

Color Tarq_WeaponTrail::ColorAt(float age) const {
  const float spent = trailLifeTime > 0 ? engine::Clamp01(age / trailLifeTime) : 1.0F;
  if (trailColours.empty()) return Color::White() * (1 - spent);

  const std::size_t last = trailColours.size() - 1;
  const float place = spent * static_cast<float>(last);
  const auto before = static_cast<std::size_t>(place);
  return Lerp(trailColours[before], trailColours[std::min(before + 1, last)], place - static_cast<float>(before));
}

REGISTER_COMPONENT(Tarq_WeaponTrail);

}  // namespace tarq
