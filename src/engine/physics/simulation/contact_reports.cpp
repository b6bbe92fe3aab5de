/*
 * Turns changes in a pair's contact into listener calls in two phases. Add records what happened
 * and which objects are to hear of it, and Deliver then tells both sides of each report, in the
 * order recorded, and empties the list. Because listeners run while later reports still wait,
 * delivery checks again whether the colliders and objects are still there.
 */
#include "engine/physics/simulation/contact_reports.h"

#include "engine/physics/collider.h"
#include "engine/physics/simulation/body.h"
#include "engine/scene/scene_object.h"

namespace engine::physics {

void ContactReports::Add(const Pair& pair, ContactKind before, ContactKind after) {
  if (before == after) return AddStay(pair, after);
  // A contact that changes between trigger and collision ends as the one and begins as the other.
  // The exit goes to the body's object that knew of the contact, even if the collider has since
  // changed body.
  if (before != ContactKind::None) Add(pair, &ContactListener::OnContactExit, before, SidesOf(pair, true));
  if (after != ContactKind::None) Add(pair, &ContactListener::OnContactEnter, after, SidesOf(pair, false));
}

ContactReports::Sides ContactReports::SidesOf(const Pair& pair, bool asReported) {
  const auto sideOf = [asReported](const Proxy& proxy) {
    SceneObject& object = proxy.collider->object();
    SceneObject* bodyObject = asReported && proxy.changedBody ? proxy.formerBodyObject.Get()
                              : proxy.body != nullptr         ? &proxy.body->object()
                                                              : &object;
    return Side{&proxy, &object, bodyObject};
  };
  return {sideOf(pair.mover()), sideOf(pair.other())};
}

void ContactReports::Add(const Pair& pair, Hook hook, ContactKind kind, const Sides& sides) {
  // The null manifold is also how DeliverTo knows a trigger contact.
  reports_.push_back({hook, sides, kind == ContactKind::Collision ? pair.manifold() : nullptr});
}

void ContactReports::AddStay(const Pair& pair, ContactKind kind) {
  if (kind == ContactKind::None) return;
  Sides now = SidesOf(pair, false);
  // When a touching collider passes from one body to another, the old body's object hears an exit
  // and the new one's an enter. The collider's own object and its partner just hear a stay.
  if (pair.mover().changedBody || pair.other().changedBody) {
    const Sides before = SidesOf(pair, true);
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (before[i].bodyObject == now[i].bodyObject) continue;
      const auto toBodyObjectOnly = [i](Sides sides) {
        sides[i].tellsObject = false;
        // For the partner the contact never broke, so it hears neither the exit nor the enter.
        sides[1 - i].tellsObject = sides[1 - i].tellsBodyObject = false;
        return sides;
      };
      Add(pair, &ContactListener::OnContactExit, kind, toBodyObjectOnly(before));
      Add(pair, &ContactListener::OnContactEnter, kind, toBodyObjectOnly(now));
      // It already hears the enter in this step, so it is left out of the stay.
      now[i].tellsBodyObject = false;
    }
  }
  Add(pair, &ContactListener::OnContactStay, kind, now);
}

void ContactReports::Deliver() {
  for (const Report& report : reports_) {
    DeliverTo(report.sides[0], report.sides[1], report);
    DeliverTo(report.sides[1], report.sides[0], report);
  }
  reports_.clear();
}

void ContactReports::DeliverTo(const Side& receiver, const Side& partner, const Report& report) {
  if (receiver.proxy->removed) return;

  std::array<ContactPoint, kMaxContactPoints> points;
  const std::size_t count = report.manifold != nullptr ? report.manifold->reported.count : 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Touch& touch = report.manifold->reported.touches[i];
    // The stored normal suits the first side and is flipped for the second. The sides are told
    // apart by address, so they must be passed on by reference, not as copies.
    points[i] = {touch.point, &receiver == &report.sides[0] ? touch.normal : -touch.normal};
  }
  // A contact needs some object to refer to, so the collider's own stands in when its former
  // body's is gone.
  SceneObject& partnerBodyObject = partner.bodyObject != nullptr ? *partner.bodyObject : *partner.object;
  const Contact contact{*receiver.proxy->collider, *partner.proxy->collider,   *partner.object,
                        partnerBodyObject,         report.manifold == nullptr, {points.data(), count}};
  // An earlier listener, on the collider's own object or its body's, may have switched the receiver's collider off.
  const auto tell = [&](ContactListener& listener) {
    if (!receiver.proxy->removed && !contact.other.destroyed() && !contact.otherBodyObject.destroyed()) {
      (listener.*report.hook)(contact);
    }
  };
  if (receiver.tellsObject) receiver.object->Notify<ContactListener>(tell);
  // A body on the collider's own object has already been told through that object.
  if (receiver.tellsBodyObject && receiver.bodyObject != nullptr && receiver.bodyObject != receiver.object) {
    receiver.bodyObject->Notify<ContactListener>(tell);
  }
}

}  // namespace engine::physics
