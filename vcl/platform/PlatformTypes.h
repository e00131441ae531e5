#pragma once
// Plain data shared by the toolkit layer and every platform: geometry, colours, fonts and the
// enumerations of the classic toolkit, with their classic names.
#include <cstdint>
#include <string>

namespace vcl {

using AnsiString = std::string; // Windows-1252 bytes

// The largest position, size or font height a control may have: what a screen can hold, and
// small enough that no sum of a few of them overflows.
constexpr int MaxCoordinate = 32767;

struct TPoint {
    int X = 0, Y = 0;
};

struct TSize {
    int cx = 0, cy = 0;
    bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect& o) const
    {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
    bool operator!=(const TRect& o) const { return !(*this == o); }
};

inline TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}

// $00BBGGRR for fixed colours; with the top byte 0xFF the low byte is a system colour index
// that the platform resolves from the desktop's scheme when it paints.
using TColor = std::int32_t;
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;

inline bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }

struct TRGB {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const TRGB& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline TRGB FixedColorToRGB(TColor c)
{
    auto v = static_cast<std::uint32_t>(c);
    return TRGB{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TBorderStyle { bsNone, bsSingle };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHandPoint = -21;

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned; // a set of TFontStyle bits

// Character sets, by value (the classic names are in Font.h, away from <windows.h>'s macros).
constexpr int kAnsiCharset = 0;
constexpr int kDefaultCharset = 1;

// What a platform needs to pick and draw a font.
struct FontSpec {
    std::string name;      // "Arial", "MS Sans Serif"
    int height = -11;      // pixels; negative is the character height without internal leading
    TColor color = clWindowText;
    TFontStyles style = 0;
    int charset = kDefaultCharset;
    bool operator==(const FontSpec& o) const
    {
        return name == o.name && height == o.height && color == o.color && style == o.style &&
               charset == o.charset;
    }
    bool operator!=(const FontSpec& o) const { return !(*this == o); }
};

} // namespace vcl
