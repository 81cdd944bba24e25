// A table of N elements made on its first use: until then the record that
// holds it carries only a pointer, so that a run that never uses the table
// never touches its pages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace satzpro {

template <class T, std::size_t N>
class lazy_table {
 public:
  static constexpr std::size_t size() { return N; }
  T& operator[](std::size_t i) {
    if (!elements_) [[unlikely]]
      elements_ = std::make_unique<T[]>(N);
    return elements_[i];
  }
  // A table not made yet reads as fresh elements.
  const T& operator[](std::size_t i) const {
    static const T fresh{};
    return elements_ ? elements_[i] : fresh;
  }
  // Every element afresh, in place; a table not made yet stays unmade.
  void renew() {
    if (elements_) std::fill_n(elements_.get(), N, T{});
  }
  bool made() const { return elements_ != nullptr; }

 private:
  std::unique_ptr<T[]> elements_;
};

}  // namespace satzpro
