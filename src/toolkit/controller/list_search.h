#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace tarq {

template <class T, class Value>
bool ListHas(const std::vector<T>& list, const Value& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

/// The first entry that passes the test; an empty entry when none does.
template <class T, class Test>
T FindFirst(const std::vector<T>& list, Test test) {
  const auto found = std::find_if(list.begin(), list.end(), test);
  return found != list.end() ? *found : T();
}

/// A new list, which is safe to walk while the original changes.
template <class T, class Test>
std::vector<T> FindAll(const std::vector<T>& list, Test test) {
  std::vector<T> found;
  std::copy_if(list.begin(), list.end(), std::back_inserter(found), test);
  return found;
}

/// The first entry that passes the test, going round the list once from beside `current` in the direction of `step`
/// (1 or -1). Without a `current` the search starts at the front; from one that is not listed it only goes forwards.
template <class T, class Test>
T FindNeighbour(const std::vector<T>& list, const T& current, int step, Test test) {
  const std::ptrdiff_t count = std::ssize(list);
  const std::ptrdiff_t position = std::find(list.begin(), list.end(), current) - list.begin();
  const bool listed = position < count;
  if (current && !listed && step < 0) return T();

  const std::ptrdiff_t start = listed ? position + step : 0;
  for (std::ptrdiff_t visited = 0; visited < count; ++visited) {
    const T& candidate = list[(start + visited * step + count) % count];
    if (test(candidate)) return candidate;
  }
  return T();
}

template <class T>
void EraseFirst(std::vector<T>& list, const T& value) {
  const auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

}  // namespace tarq
