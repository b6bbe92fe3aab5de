#pragma once

#include "toolkit/effects/effect_use.h"

// The actions that work out a point or a distance from the hit before they move the entity.
namespace tarq::actions {

void Push(const EffectUse& use);
void Pull(const EffectUse& use);
void ExplosiveForce(const EffectUse& use);
void GravitateToOriginator(const EffectUse& use);
void GravitateToProjectile(const EffectUse& use);

}  // namespace tarq::actions
