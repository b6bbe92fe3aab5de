#include "engine/physics/simulation/contact_reports.h"

#include "engine/physics/collider.h"
#include "engine/physics/simulation/body.h"
#include "engine/scene/scene_object.h"

namespace engine::physics {

void ContactReports::Add(const Pair& pair, ContactKind before, ContactKind after) {
  if (before == after) return Add(pair, &ContactListener::OnContactStay, after);
  Add(pair, &ContactListener::OnContactExit, before);
  Add(pair, &ContactListener::OnContactEnter, after);
}

void ContactReports::Add(const Pair& pair, Hook hook, ContactKind kind) {
  if (kind == ContactKind::None) return;
  const auto sideOf = [](const Proxy& proxy) {
    SceneObject& object = proxy.collider->object();
    return Side{&proxy, &object, proxy.body != nullptr ? &proxy.body->object() : &object};
  };
  reports_.push_back(
      {hook, sideOf(pair.mover()), sideOf(pair.other()), kind == ContactKind::Collision ? pair.manifold() : nullptr});
}

void ContactReports::Deliver() {
  for (const Report& report : reports_) {
    DeliverTo(report.mover, report.other, report);
    DeliverTo(report.other, report.mover, report);
  }
  reports_.clear();
}

void ContactReports::DeliverTo(const Side& receiver, const Side& partner, const Report& report) {
  if (receiver.proxy->removed) return;

  std::array<ContactPoint, kMaxContactPoints> points;
  const std::size_t count = report.manifold != nullptr ? report.manifold->reported.count : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Touch& touch = report.manifold->reported.touches[i];
    points[i] = {touch.point, &receiver == &report.mover ? touch.normal : -touch.normal};
  }
  const Contact contact{*receiver.proxy->collider, *partner.proxy->collider,   *partner.object,
                        *partner.bodyObject,       report.manifold == nullptr, {points.data(), count}};
  const auto tell = [&](ContactListener& listener) {
    if (!contact.other.destroyed() && !contact.otherBodyObject.destroyed()) (listener.*report.hook)(contact);
  };
  receiver.object->Notify<ContactListener>(tell);
  if (receiver.bodyObject != receiver.object) receiver.bodyObject->Notify<ContactListener>(tell);
}

}  // namespace engine::physics
