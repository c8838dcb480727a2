#pragma once
#include <cstdint>

// A 32-bit colour 0xAARRGGBB, passed by value to every drawing call.
struct CColour {
    uint32_t m_Value;

    CColour() = default; // leaves the value unset, as callers expect of a plain value
    constexpr CColour(uint32_t argb) : m_Value(argb) {}
    constexpr CColour(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
        : m_Value((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b)) {}

    constexpr uint8_t A() const { return uint8_t(m_Value >> 24); }
    constexpr uint8_t R() const { return uint8_t(m_Value >> 16); }
    constexpr uint8_t G() const { return uint8_t(m_Value >> 8); }
    constexpr uint8_t B() const { return uint8_t(m_Value); }
    constexpr bool operator==(const CColour& o) const { return m_Value == o.m_Value; }
};
