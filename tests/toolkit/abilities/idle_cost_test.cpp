/*
 * Replaces the global allocation functions with counting ones, then checks how often ability code
 * reaches for the heap. AllocationsOf compares the counter before and after the work, so what a
 * test sets up beforehand does not count.
 */
#include <cstdlib>
#include <new>

#include "toolkit/abilities/activation_fixture.h"

namespace {
// One counter per thread, so allocations made on other threads do not enter a measurement.
thread_local std::size_t allocations = 0;
}  // namespace

// These count for the whole program. They are kept out of line, or the compiler sees new paired with free.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  ++allocations;
  // malloc(0) may return null, which the throwing form would take for exhausted memory.
  return std::malloc(size > 0 ? size : 1);
}
// Goes through the form above, so each allocation is counted once.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

namespace tarq {
namespace {

std::size_t AllocationsOf(const std::function<void()>& work) {
  const std::size_t before = allocations;
  work();
  return allocations - before;
}

using IdleCostTest = ActivationTest;

TEST_F(IdleCostTest, AbilitiesThatAreNotTriggeredAllocateNothing) {
  Give("Key", R"({"key": "F", "onKeyDown": true, "abilityCombo": true})");
  Give("Button", R"({"keyInputType": "Button", "keyButton": "A button with a long name"})");
  Give("Sequence", R"({"triggerType": "InputCombo", "keyInputCombo": ["A", "B"]})");
  Give("Scroll", R"({"scrollAbility": true, "scrollSwapDuration": 0})");
  Tarq_Ability& aura = Give("Aura", R"({"abilityToggle": "OnOff", "travelType": "NoTravel"})");
  Cast(aura);
  Step(10);
  // Makes sure that the measured pass includes an ability that is toggled on.
  ASSERT_TRUE(aura.isToggled());

  EXPECT_EQ(AllocationsOf([&] { hero->AbilityWatcher(); }), 0);
}

TEST_F(IdleCostTest, ARefusalBuildsItsTextOnlyForALogThatWantsIt) {
  Tarq_Ability& meteor = Give("Meteor of a thousand suns", R"({"manaCost": 9000})");
  // Shows that a refusal allocates with logging as set up, which gives the zero below its meaning.
  EXPECT_GT(AllocationsOf([&] { CanCast(meteor); }), 0);

  hero->logNoMana = hero->enableDiagnosticLogging = false;
  EXPECT_EQ(AllocationsOf([&] { CanCast(meteor); }), 0);
}

}  // namespace
}  // namespace tarq
