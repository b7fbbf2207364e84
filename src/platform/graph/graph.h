#pragma once
// The graphics library of the emulated PC: EGA 640x350 in 16 colours with two pages, drawn
// straight into the EGA planes. It offers the classic DOS graphics library's operations with
// their published meaning: modes and pages, viewports with clipping, colours and palette,
// write modes, line and fill styles, figures, flood fill, image blocks and 8x8 bitmap text.
//
// Choices where the published meaning leaves room, all deliberate:
// - Every drawing operation clips at the viewport (clipping on) or at the screen (clipping
//   off); nothing ever reaches memory outside the drawing page. PutImage clips at every
//   edge pixel by pixel; GetImage and GetPixel read any pixel of the page (0 off screen).
// - Drawing before InitGraph sets grNoInitGraph; while the text mode is restored
//   (RestoreCrtMode) drawing does nothing.
// - In XORPut every pixel of a rectangle or polyline is inverted once, so corners stay
//   visible and drawing the figure twice restores the screen.
// - Line(a, b) and Line(b, a) cover the same pixels, thick or thin, so an XOR line drawn
//   again from its other end is erased. A line style's pattern is counted from the first
//   point: both directions have the same candidate pixels, the pattern's phase follows the
//   direction (a patterned XOR line is erased by drawing it again the same way).
// - Thick figures of several segments (rectangles, polylines, polygon, bar and pie
//   outlines) are closed where their segments meet: a 3x3 square covers each such point
//   when the line style draws it, so a thick rectangle is a frame without blank corners.
// - A filled figure never sets a pixel outside its outline: FillPoly's runs end on pixels
//   of the edges as DrawPoly draws them; FillEllipse and PieSlice fill within the outline
//   Ellipse and Arc draw, a sector within the radii from the centre to the arc's ends.
// - An arc ends on the outline pixels nearest the points at its two angles (the ends
//   GetArcCoords reports), and it covers the outline pixels of the sector those ends bound.
// - Text references are pixel boundaries: RightText ends the text just left of x,
//   BottomText just above y, CenterText puts half the width (height) before x (y).
// - Bar3D puts the back face depth pixels to the right and depth * 3 / 4 pixels up.
// - FloodFill stays inside the clip rectangle as well as inside the border.
// - The EGA/VGA driver is built in: RegisterBGIdriver(&EgaVgaDriver) validates it and
//   returns its number, InitGraph works with or without the registration. InitGraph
//   accepts Detect or EGA with EGAHi; EGALo gives grInvalidMode, the other adapters of
//   that driver grNotDetected, adapters of other drivers grFileNotFound.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// --- drivers and modes ---
inline constexpr int Detect = 0;
inline constexpr int EGA = 3;
inline constexpr int EGALo = 0;
inline constexpr int EGAHi = 1;

// --- results ---
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grNoLoadMem = -5;
inline constexpr int grNoScanMem = -6;
inline constexpr int grNoFloodMem = -7;
inline constexpr int grFontNotFound = -8;
inline constexpr int grNoFontMem = -9;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;
inline constexpr int grIOerror = -12;
inline constexpr int grInvalidFont = -13;
inline constexpr int grInvalidFontNum = -14;
inline constexpr int grInvalidDeviceNum = -15;

// --- write and put modes ---
inline constexpr int CopyPut = 0;
inline constexpr int XORPut = 1;
inline constexpr int OrPut = 2;
inline constexpr int AndPut = 3;
inline constexpr int NotPut = 4;

// --- line styles and widths ---
inline constexpr int SolidLn = 0;
inline constexpr int DottedLn = 1;
inline constexpr int CenterLn = 2;
inline constexpr int DashedLn = 3;
inline constexpr int UserBitLn = 4;
inline constexpr int NormWidth = 1;
inline constexpr int ThickWidth = 3;

// --- fill styles ---
inline constexpr int EmptyFill = 0;
inline constexpr int SolidFill = 1;
inline constexpr int LineFill = 2;
inline constexpr int LtSlashFill = 3;
inline constexpr int SlashFill = 4;
inline constexpr int BkSlashFill = 5;
inline constexpr int LtBkSlashFill = 6;
inline constexpr int HatchFill = 7;
inline constexpr int XHatchFill = 8;
inline constexpr int InterleaveFill = 9;
inline constexpr int WideDotFill = 10;
inline constexpr int CloseDotFill = 11;
inline constexpr int UserFill = 12;

// --- text ---
inline constexpr int DefaultFont = 0;
inline constexpr int SmallFont = 2;
inline constexpr int HorizDir = 0;
inline constexpr int VertDir = 1;
inline constexpr int UserCharSize = 0;
inline constexpr int LeftText = 0;
inline constexpr int CenterText = 1;
inline constexpr int RightText = 2;
inline constexpr int BottomText = 0;
inline constexpr int TopText = 2;

inline constexpr bool ClipOn = true;
inline constexpr bool ClipOff = false;
inline constexpr bool TopOn = true;
inline constexpr bool TopOff = false;
inline constexpr int MaxColors = 15;

// --- colours: the palette entries by the names of their default EGA colours ---
inline constexpr int Black = 0;
inline constexpr int Blue = 1;
inline constexpr int Green = 2;
inline constexpr int Cyan = 3;
inline constexpr int Red = 4;
inline constexpr int Magenta = 5;
inline constexpr int Brown = 6;
inline constexpr int LightGray = 7;
inline constexpr int DarkGray = 8;
inline constexpr int LightBlue = 9;
inline constexpr int LightGreen = 10;
inline constexpr int LightCyan = 11;
inline constexpr int LightRed = 12;
inline constexpr int LightMagenta = 13;
inline constexpr int Yellow = 14;
inline constexpr int White = 15;

// --- records ---
struct ViewPortType {
  std::int16_t x1, y1, x2, y2;
  bool clip;
};

struct LineSettingsType {
  std::uint16_t lineStyle;
  std::uint16_t pattern;
  std::uint16_t thickness;
};

struct FillSettingsType {
  std::uint16_t pattern;
  std::uint16_t color;
};

struct TextSettingsType {
  std::uint16_t font;
  std::uint16_t direction;
  std::uint16_t charSize;
  std::uint16_t horiz;
  std::uint16_t vert;
};

struct PaletteType {
  std::uint8_t size;
  std::int8_t colors[MaxColors + 1];  // EGA colour values 0..63; -1 leaves an entry as it is
};

struct PointType {
  std::int16_t x, y;
};

// The centre and the two end points of the last arc, viewport coordinates.
struct ArcCoordsType {
  std::int16_t x, y;
  std::int16_t xStart, yStart, xEnd, yEnd;
};

// Eight rows of a fill pattern, most significant bit leftmost.
using FillPatternType = std::array<std::uint8_t, 8>;

// The EGA/VGA driver linked into the program, for RegisterBGIdriver.
struct GraphDriverImage {
  char signature[16];
};
extern const GraphDriverImage EgaVgaDriver;

// --- modes, pages, results ---
int RegisterBGIdriver(const void* driver);
void InitGraph(std::int16_t& graphDriver, std::int16_t& graphMode, std::string_view pathToDriver);
void CloseGraph();
void RestoreCrtMode();
void SetGraphMode(int mode);
void GraphDefaults();
int GraphResult();
std::string GraphErrorMsg(int errorCode);
void SetActivePage(int page);
void SetVisualPage(int page);
int GetMaxX();
int GetMaxY();
// Forgets everything: the library as the program finds it at load time (for tests).
void ResetGraph();

// --- viewport ---
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& viewPort);
void ClearDevice();
void ClearViewPort();

// --- colours and palette ---
void SetColor(int color);
int GetColor();
int GetMaxColor();
void SetBkColor(int color);
int GetBkColor();
void SetPalette(int colorNum, int color);
void SetAllPalette(const PaletteType& palette);
void GetPalette(PaletteType& palette);
void GetDefaultPalette(PaletteType& palette);

// --- drawing attributes ---
void SetWriteMode(int mode);
void SetLineStyle(int lineStyle, unsigned pattern, int thickness);
void GetLineSettings(LineSettingsType& lineInfo);
void SetFillStyle(int pattern, int color);
void SetFillPattern(const FillPatternType& pattern, int color);
void GetFillPattern(FillPatternType& pattern);
void GetFillSettings(FillSettingsType& fillInfo);

// --- pixels, lines and outlines (viewport coordinates) ---
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
void DrawPoly(int numPoints, const PointType* polyPoints);
// Angles in degrees, counter-clockwise from 3 o'clock. Circle, Arc and PieSlice squeeze
// the vertical radius by the EGA's aspect ratio so that they look round on the screen.
void Circle(int x, int y, int radius);
void Arc(int x, int y, int stAngle, int endAngle, int radius);
void Ellipse(int x, int y, int stAngle, int endAngle, int xRadius, int yRadius);
// The arc of the last Circle, Arc, Ellipse, FillEllipse or PieSlice; PieSlice's radii end
// at its end points.
void GetArcCoords(ArcCoordsType& arcCoords);

// --- fills ---
void Bar(int x1, int y1, int x2, int y2);
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
void FillPoly(int numPoints, const PointType* polyPoints);
void FillEllipse(int x, int y, int xRadius, int yRadius);
void PieSlice(int x, int y, int stAngle, int endAngle, int radius);
void FloodFill(int x, int y, int border);

// --- image blocks: word width-1, word height-1, then per row planes 0..3 ---
std::uint16_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitMap);
void PutImage(int x, int y, const void* bitMap, int bitBlt);

// --- text ---
void SetTextStyle(int font, int direction, int charSize);
void SetUserCharSize(int multX, int divX, int multY, int divY);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& textInfo);
void OutText(std::string_view textString);
void OutTextXY(int x, int y, std::string_view textString);
int TextWidth(std::string_view textString);
int TextHeight(std::string_view textString);

// Stroked fonts (1..10) are drawn by another module through this seam. The library keeps
// their settings; draw gets the reference point in viewport coordinates and applies the
// justification itself. Until a renderer is set, stroked text draws nothing and measures 0.
struct StrokedTextStyle {
  int font, direction, charSize;
  int multX, divX, multY, divY;
  int horiz, vert;
};
struct StrokedTextRenderer {
  void (*draw)(const StrokedTextStyle& style, int x, int y, std::string_view text);
  int (*width)(const StrokedTextStyle& style, std::string_view text);
  int (*height)(const StrokedTextStyle& style, std::string_view text);
};
void SetStrokedTextRenderer(const StrokedTextRenderer& renderer);
