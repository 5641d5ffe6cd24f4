/*
 * Turns the stored settings record into the values the display uses: the passage source, times in
 * milliseconds, a placement, and a colour scheme taken by style code from a fixed table. It also
 * converts the stored seconds to hours and minutes for editing, and back again with a clamp at
 * kMaxSegundos.
 */
#include "shell/DisplaySettings.h"

#include <algorithm>
#include <iterator>

namespace mz {

// Code 1 and every unlisted code, out-of-range ones included, fall to RightBottom.
TPlacementChoice PlacementFor(std::uint8_t posicion) {
    switch (posicion) {
    case 0:
        return TPlacementChoice::Preset;
    case 2:
        return TPlacementChoice::LeftBottom;
    case 3:
        return TPlacementChoice::RightTop;
    case 4:
        return TPlacementChoice::LeftTop;
    case 5:
        return TPlacementChoice::Center;
    default:
        return TPlacementChoice::RightBottom;
    }
}

namespace {

// Packs nine optional colours in the order border, down, down-to, hover, hover-to, caption,
// caption-to, window, window-to; every other member of the scheme is left default-constructed.
TColourScheme Nine(TColorValue border, TColorValue down, TColorValue downTo, TColorValue hover,
                   TColorValue hoverTo, TColorValue caption, TColorValue captionTo, TColorValue window,
                   TColorValue windowTo) {
    TColourScheme s;
    s.Colours = {border, down, downTo, hover, hoverTo, caption, captionTo, window, windowTo};
    return s;
}

// The colour schemes by style code.
const TColourScheme kSchemes[] = {
    // 0: the blue style's own buttons are overridden with softer ones.
    {TStyleChoice::Office2003Blue,
     {std::nullopt, 0xB59285, 0xC6AAA0, 0xDCCDC8, 0xD2BDB6, std::nullopt, std::nullopt, std::nullopt,
      std::nullopt}},
    {TStyleChoice::Office2003Silver, {}},
    {TStyleChoice::Office2003Olive, {}},
    {TStyleChoice::Office2003Classic, {}},
    {TStyleChoice::Office2007Luna, {}},
    {TStyleChoice::Office2007Obsidian, {}},
    // 6: the style enumeration's tenth value, not its seventh.
    {TStyleChoice::Office2007Silver, {}},
    // 7 to 9 keep the current style and set nine colours.
    // "Zune Theme"
    Nine(0x808080, 0xE2E2E2, 0xC0C0C0, 0xE2E2E2, 0xE2E2E2, 0xA8C5F4, 0x0447B4, 0xFFFFFF, 0xE2E2E2),
    // "Royale Theme"
    Nine(0x808080, 0xE2E2E2, 0xC0C0C0, 0xE2E2E2, 0xE2E2E2, 0xF1C699, 0x944325, 0xFFFFFF, 0xE2E2E2),
    // "Solo para ellas"
    Nine(0xAC59FF, 0xB59285, 0xC6AAA0, 0xDCCDC8, 0xD2BDB6, 0xEFDFFF, 0xC080FF, 0xF5EBFF, 0xDCB9FF),
};

} // namespace

// Codes past the table's ten entries yield a default-constructed scheme.
TColourScheme SchemeFor(std::uint8_t estilo) {
    return estilo < std::size(kSchemes) ? kSchemes[estilo] : TColourScheme{};
}

TDisplaySettings DisplaySettingsFor(const TPrmApp& prm) {
    TDisplaySettings d;
    d.Source = SourceFromSetting(prm.FuenteVersos);
    d.TimerIntervalMs = prm.Segundos * 1000;
    d.Placement = PlacementFor(prm.Posicion);
    // Only the Preset placement loads a saved position.
    d.LoadPosition = d.Placement == TPlacementChoice::Preset;
    d.LineWidth = prm.Amplitud;
    d.Scheme = SchemeFor(prm.Estilo);
    d.ImageIndex = prm.Icono;
    d.AutoHide = prm.AutoHide;
    d.DisplayTimeMs = prm.Desplegado * 1000;
    return d;
}

THoursMinutes HoursMinutesOf(std::uint16_t segundos) {
    // Minutes are rounded to the nearest one. 3,629 seconds gives 1 hour and (29+30)/60 = 0
    // minutes, and 3,630 gives 1 hour 1 minute. 3,599 gives 0 hours and (3599+30)/60 = 60 minutes,
    // which the next lines carry into 1:00.
    THoursMinutes hm{segundos / 3600, (segundos % 3600 + 30) / 60};
    // 3,570 seconds and more past the hour round to the next hour.
    if (hm.Minutes == 60) {
        ++hm.Hours;
        hm.Minutes = 0;
    }
    return hm;
}

TSegundosChoice SegundosOf(int hours, int minutes) {
    // Negative hours or minutes count as zero. A total above kMaxSegundos comes back as
    // kMaxSegundos with the second member true, so the caller can tell the value was cut.
    const long total = std::max(hours, 0) * 3600L + std::max(minutes, 0) * 60L;
    if (total > kMaxSegundos)
        return {kMaxSegundos, true};
    return {static_cast<std::uint16_t>(total), false};
}

} // namespace mz
