// The drawing vocabulary of the print engine: text, shade and pen flags.
#pragma once

#include <cstdint>

// Text flags.
constexpr std::uint32_t PT_BOLD = 0x1;
constexpr std::uint32_t PT_ITALIC = 0x2;
constexpr std::uint32_t PT_UNDERLINE = 0x4;
constexpr std::uint32_t PT_STRIKEOUT = 0x8;
constexpr std::uint32_t PT_SHADE = 0x10;
constexpr std::uint32_t PT_LEFT = 0x20;
constexpr std::uint32_t PT_RIGHT = 0x40;
constexpr std::uint32_t PT_CENTER = 0x80;
constexpr std::uint32_t PT_EXPANDTABS = 0x100;
constexpr std::uint32_t PT_SINGLELINE = 0x200;
constexpr std::uint32_t PT_NOCLIP = 0x400;
constexpr std::uint32_t PT_VCENTER = 0x800;

// Shade flags: the first set bit in this order chooses the brush.
constexpr std::uint32_t SHADE_GRAY = 0x1;
constexpr std::uint32_t SHADE_LIGHTGRAY = 0x2;
constexpr std::uint32_t SHADE_DARKGRAY = 0x4;
constexpr std::uint32_t SHADE_BLACK = 0x8;

// Pen flags: the first set bit in this order chooses the style.
constexpr std::uint32_t PEN_DASH = 0x2;
constexpr std::uint32_t PEN_DOT = 0x1;
constexpr std::uint32_t PEN_DASHDOT = 0x10;
constexpr std::uint32_t PEN_DASHDOTDOT = 0x20;

// Passed for flags, shade or pen: keep the current value.
constexpr std::uint32_t PT_KEEP = 0xFFFF;

// Axes, named by the device capability of their extent.
constexpr int AXIS_HORZ = 8;
constexpr int AXIS_VERT = 10;
