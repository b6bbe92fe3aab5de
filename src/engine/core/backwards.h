#pragma once

namespace engine {

/// Walks a list from its end: `for (auto& item : Backwards(list))`. The list must outlive the loop.
/// std::views::reverse would do, but clang-tidy 14 cannot read the standard library's views.
template <class List>
class Backwards {
 public:
  explicit Backwards(const List& list) : list_(list) {}
  explicit Backwards(const List&& list) = delete;

  auto begin() const { return list_.rbegin(); }
  auto end() const { return list_.rend(); }

 private:
  const List& list_;
};

}  // namespace engine
