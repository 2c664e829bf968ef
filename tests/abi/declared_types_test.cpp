// The interface as callers built against 1.0.0 were compiled for it. A changed return type,
// parameter, const or noexcept, a class's size or bases, or a virtual function moved in its table
// keeps every symbol name (a mangled name holds no return type), so neither the exports test nor
// the symbols file sees it, and abidiff only where the debugging information describes the
// function: here it stops the build or fails the test. A deliberate change takes a new SONAME (see
// the README's ABI baseline). Constructors have no type to pin: their symbols name their
// parameters.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <system_error>
#include <type_traits>

#include "Zel/AppLocations/mac/AppLocationsMac.h"

namespace {

using Tavrin::ioPath;
using namespace Tavrin::Core;

template <typename Declared, typename Expected>
constexpr bool kIs = std::is_same_v<Declared, Expected>;

// libZelAppLocations, one line per exported function.
static_assert(kIs<decltype(&AppLocations::GetLocations), const AppLocations& (*)()>);
static_assert(kIs<decltype(&AppLocationsMac::GetCurrentExecutableDirectory), ioPath (*)()>);
static_assert(kIs<decltype(&AppLocationsMac::CanonicalPreferredPath), ioPath (*)(const ioPath&)>);
static_assert(kIs<decltype(&AppLocationsMacWithoutBundle::IsUnBundled), bool (*)()>);
static_assert(
    kIs<decltype(&AppLocationsMacWithoutFixup::IsApplicationBuildWithoutFixup), bool (*)()>);
static_assert(
    kIs<decltype(&AppLocationsMac::GetPathToResources), ioPath (AppLocationsMac::*)() const>);
static_assert(
    kIs<decltype(&AppLocationsMac::GetPathToFontConfigFile), ioPath (AppLocationsMac::*)() const>);
static_assert(
    kIs<decltype(&AppLocationsMac::GetPathToExecutables), ioPath (AppLocationsMac::*)() const>);
static_assert(kIs<decltype(&AppLocationsMac::GetPathToExecutable),
                  ioPath (AppLocationsMac::*)(const ioPath&) const>);
static_assert(
    kIs<decltype(&AppLocationsMac::GetPathToLibraries), ioPath (AppLocationsMac::*)() const>);
static_assert(kIs<decltype(&AppLocationsMac::GetExecutableName),
                  ioPath (AppLocationsMac::*)(const std::string&) const>);
static_assert(kIs<decltype(&AppLocationsMacWithoutFixup::GetPathToResources),
                  ioPath (AppLocationsMacWithoutFixup::*)() const>);
static_assert(kIs<decltype(&AppLocationsMacWithoutFixup::GetPathToExecutables),
                  ioPath (AppLocationsMacWithoutFixup::*)() const>);
static_assert(kIs<decltype(&AppLocationsMacWithoutFixup::GetPathToLibraries),
                  ioPath (AppLocationsMacWithoutFixup::*)() const>);
static_assert(kIs<decltype(&AppLocationsMacWithoutBundle::GetPathToResources),
                  ioPath (AppLocationsMacWithoutBundle::*)() const>);
static_assert(kIs<decltype(&AppLocationsMacWithoutBundle::GetPathToExecutables),
                  ioPath (AppLocationsMacWithoutBundle::*)() const>);
static_assert(kIs<decltype(&AppLocationsMacWithoutBundle::GetPathToLibraries),
                  ioPath (AppLocationsMacWithoutBundle::*)() const>);

// The interface's own virtual functions, which every layout's table holds.
static_assert(kIs<decltype(&AppLocations::GetPathToResources), ioPath (AppLocations::*)() const>);
static_assert(
    kIs<decltype(&AppLocations::GetPathToFontConfigFile), ioPath (AppLocations::*)() const>);
static_assert(kIs<decltype(&AppLocations::GetPathToExecutables), ioPath (AppLocations::*)() const>);
static_assert(kIs<decltype(&AppLocations::GetPathToExecutable),
                  ioPath (AppLocations::*)(const ioPath&) const>);
static_assert(kIs<decltype(&AppLocations::GetPathToLibraries), ioPath (AppLocations::*)() const>);
static_assert(kIs<decltype(&AppLocations::GetExecutableName),
                  ioPath (AppLocations::*)(const std::string&) const>);

// libZelFilesystem. An overload's pointer is initialised only from an overload of exactly its
// type.
static_assert(kIs<decltype(&ioPath::operator/), ioPath (ioPath::*)(const ioPath&) const>);
static_assert(kIs<decltype(&ioPath::parent_path), ioPath (ioPath::*)() const>);
[[maybe_unused]] constexpr ioPath (ioPath::*kCanonical)() const = &ioPath::canonical_path;
[[maybe_unused]] constexpr ioPath (ioPath::*kCanonicalOrError)(std::error_code&) const =
    &ioPath::canonical_path;
static_assert(kIs<decltype(&ioPath::make_preferred), ioPath& (ioPath::*)()>);
[[maybe_unused]] constexpr bool (*kExists)(const ioPath&) = &ioPath::exists;
[[maybe_unused]] constexpr bool (*kExistsWhy)(const ioPath&,
                                              std::error_code&) noexcept = &ioPath::exists;
static_assert(kIs<decltype(&ioPath::string), const std::string& (ioPath::*)() const noexcept>);
static_assert(kIs<decltype(&ioPath::c_str), const char* (ioPath::*)() const noexcept>);
static_assert(kIs<decltype(&ioPath::empty), bool (ioPath::*)() const noexcept>);
[[maybe_unused]] constexpr std::ostream& (*kPrint)(std::ostream&,
                                                   const ioPath&) = &Tavrin::operator<<;
static_assert(std::is_nothrow_constructible_v<ioPath, std::string&&>);

// The classes' layouts: sizes, and the bases that decide where each part of an object lies.
// A base is virtual where a cast down from it is ill-formed.
template <typename Base, typename Derived, typename = void>
struct DerivesVirtually : std::is_base_of<Base, Derived> {};
template <typename Base, typename Derived>
struct DerivesVirtually<Base, Derived,
                        std::void_t<decltype(static_cast<Derived*>(std::declval<Base*>()))>>
    : std::false_type {};
template <typename Base, typename Derived>
constexpr bool kDerivesPlainly =
    std::is_base_of_v<Base, Derived> && !DerivesVirtually<Base, Derived>::value;

static_assert(sizeof(ioPath) == sizeof(std::string) && alignof(ioPath) == alignof(std::string));
static_assert(sizeof(AppLocations) == sizeof(void*) && std::is_abstract_v<AppLocations>);
static_assert(std::has_virtual_destructor_v<AppLocations>);
static_assert(sizeof(AppLocationsMac) == sizeof(void*));
static_assert(sizeof(AppLocationsMacWithoutFixup) == sizeof(void*));
static_assert(sizeof(AppLocationsMacWithoutBundle) == sizeof(void*));
static_assert(DerivesVirtually<AppLocations, AppLocationsMac>::value);
static_assert(kDerivesPlainly<AppLocationsMac, AppLocationsMacWithoutFixup>);
static_assert(kDerivesPlainly<AppLocationsMac, AppLocationsMacWithoutBundle>);

// The slot of a virtual function in its class's table, read from a pointer to it as the Itanium
// C++ ABI represents one: the slot's offset, marked as virtual by ptr's lowest bit (ARM's
// variant, where code addresses may be odd, marks adj instead). -1 for a function not virtual.
template <typename Function>
std::ptrdiff_t Slot(Function function) {
    struct {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adj;
    } raw;
    static_assert(sizeof(raw) == sizeof(function));
    std::memcpy(&raw, &function, sizeof(raw));
#if defined(__arm__) || defined(__aarch64__)
    const bool isVirtual = (raw.adj & 1) != 0;
    const std::ptrdiff_t offset = raw.ptr;
#else
    const bool isVirtual = (raw.ptr & 1) != 0;
    const std::ptrdiff_t offset = raw.ptr - 1;
#endif
    return isVirtual ? offset / static_cast<std::ptrdiff_t>(sizeof(void*)) : -1;
}

TEST(DeclaredTypes, EachVirtualFunctionKeepsItsSlot) {
    // Slots 0 and 1 are the destructor's (complete object, deleting).
    const struct {
        const char* function;
        std::ptrdiff_t slot;
        std::ptrdiff_t expected;
    } rows[] = {
        {"AppLocations::GetPathToResources", Slot(&AppLocations::GetPathToResources), 2},
        {"AppLocations::GetPathToFontConfigFile", Slot(&AppLocations::GetPathToFontConfigFile), 3},
        {"AppLocations::GetPathToExecutables", Slot(&AppLocations::GetPathToExecutables), 4},
        {"AppLocations::GetPathToExecutable", Slot(&AppLocations::GetPathToExecutable), 5},
        {"AppLocations::GetPathToLibraries", Slot(&AppLocations::GetPathToLibraries), 6},
        {"AppLocations::GetExecutableName", Slot(&AppLocations::GetExecutableName), 7},
        {"AppLocationsMac::GetPathToResources", Slot(&AppLocationsMac::GetPathToResources), 2},
        {"AppLocationsMac::GetPathToFontConfigFile",
         Slot(&AppLocationsMac::GetPathToFontConfigFile), 3},
        {"AppLocationsMac::GetPathToExecutables", Slot(&AppLocationsMac::GetPathToExecutables), 4},
        {"AppLocationsMac::GetPathToExecutable", Slot(&AppLocationsMac::GetPathToExecutable), 5},
        {"AppLocationsMac::GetPathToLibraries", Slot(&AppLocationsMac::GetPathToLibraries), 6},
        {"AppLocationsMac::GetExecutableName", Slot(&AppLocationsMac::GetExecutableName), 7},
        {"AppLocationsMacWithoutFixup::GetPathToResources",
         Slot(&AppLocationsMacWithoutFixup::GetPathToResources), 2},
        {"AppLocationsMacWithoutFixup::GetPathToExecutables",
         Slot(&AppLocationsMacWithoutFixup::GetPathToExecutables), 4},
        {"AppLocationsMacWithoutFixup::GetPathToLibraries",
         Slot(&AppLocationsMacWithoutFixup::GetPathToLibraries), 6},
        {"AppLocationsMacWithoutBundle::GetPathToResources",
         Slot(&AppLocationsMacWithoutBundle::GetPathToResources), 2},
        {"AppLocationsMacWithoutBundle::GetPathToExecutables",
         Slot(&AppLocationsMacWithoutBundle::GetPathToExecutables), 4},
        {"AppLocationsMacWithoutBundle::GetPathToLibraries",
         Slot(&AppLocationsMacWithoutBundle::GetPathToLibraries), 6},
    };
    for (const auto& row : rows) EXPECT_EQ(row.slot, row.expected) << row.function;
}

}  // namespace
