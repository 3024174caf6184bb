// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velix::module {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;
inline constexpr int kLayerCount = 3;

// How a dot is put on a layer. Or darkens; And keeps a dark dot only where it was dark;
// Xor flips; Clear lightens.
enum class Logic { Or = 0, And = 1, Xor = 2, Clear = 3 };

// The logic a command's byte names; a byte that names none combines by Or.
inline Logic logicOf(int value)
{
    return value >= 0 && value <= 3 ? Logic(value) : Logic::Or;
}

// One layer of the screen: 320 x 240 dots, each dark or clear. Every access outside the
// screen is ignored, so no value can make anything write outside the buffer.
class Layer
{
public:
    bool dot(int x, int y) const;
    void set(int x, int y, bool dark);
    // Combines a dot of a source (dark or not) with what the layer holds.
    void apply(int x, int y, bool dark, Logic logic);
    void clear();
    bool operator==(const Layer& other) const = default;

    static bool onScreen(int x, int y)
    {
        return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
    }

private:
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> m_dots{};
};

// Dots gathered as spans of rows and then put on a layer at once, so that a figure pressing a
// thick pen many times over the same dots costs no more than its spans. A span may lie
// anywhere; only its part on the screen is kept.
class DotSpans
{
public:
    void add(long long y, long long x1, long long x2);
    void put(Layer& layer, bool dark) const;

private:
    // Per row: +1 where a span starts, -1 just after it ends; and the columns touched.
    std::vector<int> m_edges = std::vector<int>(kScreenHeight * (kScreenWidth + 1), 0);
    std::array<int, kScreenHeight> m_from = filled(kScreenWidth);
    std::array<int, kScreenHeight> m_to = filled(-1);

    static std::array<int, kScreenHeight> filled(int v)
    {
        std::array<int, kScreenHeight> a;
        a.fill(v);
        return a;
    }
};

} // namespace velix::module
