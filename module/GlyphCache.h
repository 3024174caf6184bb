// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velix::module {

// How a character sits in its line: a two-byte character takes the full cell, a one-byte
// Latin character half of it in the fixed-width font or its own advance in the proportional one.
enum class GlyphKind : std::uint8_t { Wide = 0, Fixed = 1, Proportional = 2 };

// One character drawn into the dots of its cell, top row first. The width is the cell's
// (or, proportional, the character's advance); the height is always the cell's.
struct Glyph
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> dots;

    bool dot(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && dots[size_t(y * width + x)] != 0;
    }
};

// The module's fonts rendered once per font, kind, weight and character, kept in a cache of
// bounded size so a long text costs one lookup per character. Safe to use from any thread.
// Without a QGuiApplication no font can be drawn: glyphs then come out blank (with the right
// size) and are not kept, so they render properly once the application exists.
class GlyphCache
{
public:
    static GlyphCache& instance();

    // font must be 0 to 8; ch is a UTF-16 unit of the decoded text.
    std::shared_ptr<const Glyph> glyph(int font, GlyphKind kind, bool bold, char16_t ch);

    // The most glyphs kept; the least recently used one goes first.
    static constexpr std::size_t kCapacity = 2048;
    std::size_t size() const;

    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

private:
    GlyphCache();
    ~GlyphCache();
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace velix::module
