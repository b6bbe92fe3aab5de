/*
 * Declares engine and toolkit classes by name alone, brings the engine's names into tarq, and
 * defines the shared aliases for pointers, handles and lists. Headers can thus mention each
 * other's classes without including each other, as long as they only point or refer to them.
 * Color, Quaternion, Vector2 and Vector3 are not declared here but come with the included headers,
 * so they can be held by value. A new toolkit class must not take a name that a using line already
 * brings in, since the two would clash.
 */
#pragma once

// The names that the toolkit's headers share. Its classes refer to one another in a circle, so a header includes this
// file and leaves it to source files to include the classes they use.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/settings.h"
#include "engine/core/vector.h"
#include "engine/input/key_code.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "toolkit/entity/enums.h"

namespace engine {

class AnimationClip;
class Animator;
class AudioClip;
class AudioSource;
class BodyMask;
class Button;
class Camera;
class CapsuleCollider;
class Collider;
class Component;
class Graphic;
class Image;
class Material;
class NavigationAgent;
class PhysicsBody;
class RawImage;
class Renderer;
class SceneObject;
class Script;
class Shader;
class Slider;
class StateMachine;
class Text;
class Texture;
class World;
// Keep struct or class as in the definition: the language allows a mix, but some compilers warn,
// and Microsoft's makes the keyword part of the linked name.
struct Log;
struct Random;
struct Resources;
struct Scene;
struct Time;
// A scoped enum declared without a type has int beneath it, so its size is known and it can be
// passed by value. Its enumerators cannot be named until the engine header that defines it is
// included.
enum class BodyInterpolation;
enum class IkGoal;
template <class... Arguments>
class Event;

}  // namespace engine

namespace tarq {

using engine::AnimationClip;
using engine::Animator;
using engine::AudioClip;
using engine::AudioSource;
using engine::BodyInterpolation;
using engine::BodyMask;
using engine::Button;
using engine::Camera;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Color;
using engine::Component;
using engine::Event;
using engine::Graphic;
using engine::Handle;
using engine::IkGoal;
using engine::Image;
using engine::KeyCode;
using engine::LayerMask;
using engine::Log;
using engine::Material;
using engine::NavigationAgent;
using engine::PhysicsBody;
using engine::Quaternion;
using engine::Random;
using engine::RawImage;
using engine::Renderer;
using engine::Resources;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using engine::SceneObject;
using engine::Script;
using engine::Shader;
using engine::Slider;
using engine::Text;
using engine::Texture;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using engine::WaitEndOfFrame;
using engine::WaitNextFrame;
using engine::WaitPhysicsStep;
using engine::WaitSeconds;
using engine::World;

// Plain objects
class AbilityGroup;
// The name is enough for the shared pointer aliases below: a std::shared_ptr to an undefined class
// can be declared, copied and destroyed. Calling std::make_shared or reaching a member needs the
// full class.
class Effect;
class Tarq_Ability;
class Tarq_IconUI;
class Tarq_IEntity;
class Tarq_IEntityBase;
class Tarq_InputManager;
class Weapon;
struct AbilityHit;
struct AnimatorClipRunnerOverride;
struct HitAnimation;
// A header that holds one of these structs as a member, rather than a pointer or reference to it,
// must include its definition.
struct Tarq_TextReference;
struct WeaponObj;

// Assets
class Tarq_GlobalElement;
class Tarq_GlobalPortal;

// Components
class Tarq_AnimationsRunner;
class Tarq_CameraShake;
class Tarq_ColorSwitch;
class Tarq_Controller;
class Tarq_DisableMovementComponents;
class Tarq_FreezePosition;
class Tarq_Hover;
class Tarq_IKController;
class Tarq_IconController;
class Tarq_MbSurrogate;
class Tarq_MovementController;
class Tarq_ObjectShake;
class Tarq_ObjectToDestination;
class Tarq_Projectile;
class Tarq_ProjectileTravel;
class Tarq_SaveManager;
class Tarq_StateManager;
class Tarq_WeaponPickUp;
class Tarq_WeaponTrail;

// These objects are shared and compared by identity; null means none.
using AbilityGroupPtr = std::shared_ptr<AbilityGroup>;
using AbilityPtr = std::shared_ptr<Tarq_Ability>;
using EffectPtr = std::shared_ptr<Effect>;
using EntityPtr = std::shared_ptr<Tarq_IEntity>;
using HitAnimationPtr = std::shared_ptr<HitAnimation>;
using IconPtr = std::shared_ptr<Tarq_IconUI>;
using WeaponObjPtr = std::shared_ptr<WeaponObj>;
using WeaponPtr = std::shared_ptr<Weapon>;

using ObjectHandle = Handle<SceneObject>;
using RunnerHandle = Handle<Tarq_AnimationsRunner>;

using AbilityGroupList = std::vector<AbilityGroupPtr>;
using AbilityList = std::vector<AbilityPtr>;
using AnimatorList = std::vector<Handle<Animator>>;
using EffectList = std::vector<EffectPtr>;
using EntityList = std::vector<EntityPtr>;
using IdList = std::vector<int>;
using KeyList = std::vector<KeyCode>;
using ObjectList = std::vector<ObjectHandle>;
using RunnerList = std::vector<RunnerHandle>;
using TextList = std::vector<std::string>;
using WeaponList = std::vector<WeaponPtr>;

}  // namespace tarq
