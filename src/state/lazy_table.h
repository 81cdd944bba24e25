// A table of N elements made as it is used: until its first use the record
// that holds it carries only a pointer, and then each element is made when
// the table first reaches it, so that a run never touches the pages of the
// elements it does not use.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace satzpro {

template <class T, std::size_t N>
class lazy_table {
  // Renewing the table forgets its elements without destroying them.
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  lazy_table() = default;
  lazy_table(const lazy_table&) = delete;
  lazy_table& operator=(const lazy_table&) = delete;
  ~lazy_table() {
    if (elements_) std::allocator<T>().deallocate(elements_, N);
  }

  static constexpr std::size_t size() { return N; }
  // Element i; it and every element before it are made first if the table
  // has not reached them yet.
  T& operator[](std::size_t i) {
    if (i >= made_) [[unlikely]]
      make_through(i);
    return elements_[i];
  }
  // An element not made yet reads as a fresh one.
  const T& operator[](std::size_t i) const {
    static const T fresh{};
    return i < made_ ? elements_[i] : fresh;
  }
  // Every element afresh: the elements made so far are made again when they
  // are next reached. A table not made yet stays unmade.
  void renew() { made_ = 0; }
  bool made() const { return elements_ != nullptr; }
  // The elements made so far (0..N).
  std::size_t made_count() const { return made_; }

 private:
  void make_through(std::size_t i) {
    if (!elements_) elements_ = std::allocator<T>().allocate(N);
    for (; made_ <= i; ++made_) ::new (static_cast<void*>(elements_ + made_)) T{};
  }

  T* elements_ = nullptr;
  std::size_t made_ = 0;
};

}  // namespace satzpro
