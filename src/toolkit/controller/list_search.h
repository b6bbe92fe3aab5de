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

template <class T>
void EraseFirst(std::vector<T>& list, const T& value) {
  const auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

}  // namespace tarq
