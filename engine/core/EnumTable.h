#pragma once
// Enumerations with one table of labels, checked at compile time. Declare with an X-list:
//
//   #define PB_FRUITS(X) X(Apple, 0) X(Pear, 1)
//   PB_ENUM(Fruit, PB_FRUITS)
//
// which gives `enum class Fruit : int { Apple = 0, Pear = 1 }` plus eng::EnumLabel(Fruit::Pear)
// == "Pear" and eng::EnumParse<Fruit>("Pear"). Labels and values must be unique (a duplicate
// fails the build). Use PB_ENUM at global namespace scope.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

template <class E>
struct EnumEntry {
  E value;
  std::string_view label;
};

template <class E>
struct EnumInfo;  // specialised by PB_ENUM

template <class E>
constexpr bool EnumTableIsUnique() {
  const auto& t = EnumInfo<E>::entries;
  for (size_t i = 0; i < std::size(t); ++i)
    for (size_t j = i + 1; j < std::size(t); ++j)
      if (t[i].value == t[j].value || t[i].label == t[j].label) return false;
  return true;
}

/// The label of a value, or "" for a value outside the table.
template <class E>
constexpr std::string_view EnumLabel(E v) {
  for (const auto& e : EnumInfo<E>::entries)
    if (e.value == v) return e.label;
  return {};
}

template <class E>
std::string EnumName(E v) {
  std::string_view l = EnumLabel(v);
  return l.empty() ? std::to_string(int(v)) : std::string(l);
}

/// The value with exactly this label (case as written), or nothing.
template <class E>
constexpr std::optional<E> EnumParse(std::string_view label) {
  for (const auto& e : EnumInfo<E>::entries)
    if (e.label == label) return e.value;
  return std::nullopt;
}

template <class E>
constexpr bool EnumIsDefined(E v) {
  return !EnumLabel(v).empty();
}

template <class E>
constexpr size_t EnumCount() {
  return std::size(EnumInfo<E>::entries);
}

/// Every entry in declaration order.
template <class E>
constexpr const auto& EnumEntries() {
  return EnumInfo<E>::entries;
}

}  // namespace eng

#define PB_ENUM_VALUE_(label, value) label = value,
#define PB_ENUM_ENTRY_(label, value) ::eng::EnumEntry<PbEnumT>{PbEnumT::label, #label},
#define PB_ENUM(Name, LIST)                                                    \
  enum class Name : int { LIST(PB_ENUM_VALUE_) };                              \
  template <>                                                                  \
  struct eng::EnumInfo<Name> {                                                 \
    using PbEnumT = Name;                                                      \
    static constexpr EnumEntry<Name> entries[] = {LIST(PB_ENUM_ENTRY_)};       \
  };                                                                           \
  static_assert(::eng::EnumTableIsUnique<Name>(), #Name " has a duplicate label or value");
