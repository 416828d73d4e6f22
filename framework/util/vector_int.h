/*
 * Gives two- and three-component integer vectors whose arithmetic goes component by component
 * through one shared set of scalar helpers. Overflow and zero divisors are therefore handled in
 * one place, and a change to a helper reaches both types. The operators take their operands by
 * value and return new vectors; Set, SetAt and direct writes to the fields change one in place.
 */
#pragma once
// The framework's integer vectors. Arithmetic wraps around in 32 bits; division truncates toward
// zero and a divisor of 0 gives 0 in every component. The indexer reads 0 for an index outside
// the components and ignores writes to one.

#include <cstdint>

namespace fw {

namespace vector_int_detail {
// Signed overflow is undefined in C++, while unsigned arithmetic wraps, hence the casts:
// 2147483647 + 1 gives -2147483648.
constexpr int Add(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
constexpr int Sub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
// The low 32 bits of a product are the same for signed and unsigned operands, so negative factors
// work too: -3 * 4 gives -12, and 65536 * 65536 gives 0.
constexpr int Mul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
// INT_MIN / -1 wraps to INT_MIN, as two's-complement hardware would give.
constexpr int Div(int a, int d) { return d == 0 ? 0 : (d == -1 ? Sub(0, a) : a / d); }
}  // namespace vector_int_detail

struct Vector2Int {
    int x = 0, y = 0;

    // Only declared here, because the struct is still incomplete inside its own body; the
    // constexpr definition follows the struct.
    static const Vector2Int zero;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr void Set(int x_, int y_) {
        x = x_;
        y = y_;
    }
    // Returns a copy, so components can't be assigned through the brackets; SetAt does the
    // writing.
    constexpr int operator[](int index) const { return index == 0 ? x : index == 1 ? y : 0; }
    constexpr void SetAt(int index, int value) {
        if (index == 0) x = value;
        else if (index == 1) y = value;
    }
    constexpr bool operator==(const Vector2Int&) const = default;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
        return {vector_int_detail::Add(a.x, b.x), vector_int_detail::Add(a.y, b.y)};
    }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
        return {vector_int_detail::Sub(a.x, b.x), vector_int_detail::Sub(a.y, b.y)};
    }
    // Subtracting from the zero vector keeps negation wrapping: a component of -2147483648 stays
    // as it is.
    friend constexpr Vector2Int operator-(Vector2Int a) { return Vector2Int{} - a; }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) {
        return {vector_int_detail::Mul(a.x, d), vector_int_detail::Mul(a.y, d)};
    }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return a * d; }
    // With a divisor of 2, (7, -7) gives (3, -3).
    friend constexpr Vector2Int operator/(Vector2Int a, int d) {
        return {vector_int_detail::Div(a.x, d), vector_int_detail::Div(a.y, d)};
    }
};
// Being inline, it can be defined in a header that several source files include, and they all
// share one object.
inline constexpr Vector2Int Vector2Int::zero{0, 0};

struct Vector3Int {
    int x = 0, y = 0, z = 0;

    static const Vector3Int zero;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr void Set(int x_, int y_, int z_) {
        x = x_;
        y = y_;
        z = z_;
    }
    // Index 2 is z here, whereas the same index on a Vector2Int reads 0.
    constexpr int operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : 0; }
    constexpr void SetAt(int index, int value) {
        if (index == 0) x = value;
        else if (index == 1) y = value;
        else if (index == 2) z = value;
    }
    constexpr bool operator==(const Vector3Int&) const = default;

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {vector_int_detail::Add(a.x, b.x), vector_int_detail::Add(a.y, b.y), vector_int_detail::Add(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {vector_int_detail::Sub(a.x, b.x), vector_int_detail::Sub(a.y, b.y), vector_int_detail::Sub(a.z, b.z)};
    }
    friend constexpr Vector3Int operator-(Vector3Int a) { return Vector3Int{} - a; }
    friend constexpr Vector3Int operator*(Vector3Int a, int d) {
        return {vector_int_detail::Mul(a.x, d), vector_int_detail::Mul(a.y, d), vector_int_detail::Mul(a.z, d)};
    }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return a * d; }
    friend constexpr Vector3Int operator/(Vector3Int a, int d) {
        return {vector_int_detail::Div(a.x, d), vector_int_detail::Div(a.y, d), vector_int_detail::Div(a.z, d)};
    }
};
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};

}  // namespace fw
