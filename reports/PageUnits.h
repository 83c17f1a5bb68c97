// Positions on a printed page come in two kinds that must not be mixed: page units (ints, device
// pixels or thousandths of the printable area) and inches from the top left of the printable
// area (doubles). Each has its own type, made explicitly.
#pragma once

struct Units {
    int value = 0;
    constexpr explicit Units(int v) : value(v) {}
    friend constexpr bool operator==(Units, Units) = default;
};

struct Inches {
    double value = 0.0;
    constexpr explicit Inches(double v) : value(v) {}
    friend constexpr bool operator==(Inches, Inches) = default;
};

// The 32-bit value handed to a page's text callback.
struct CallbackData {
    unsigned value = 0;
    constexpr explicit CallbackData(unsigned v) : value(v) {}
};
