// The classic light-grey desktop palette.
#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace kavro::platform::gdi {

namespace {
constexpr uint32_t kSysColors[] = {
    0xC0C0C0, // COLOR_SCROLLBAR
    0x008080, // COLOR_BACKGROUND
    0x000080, // COLOR_ACTIVECAPTION
    0x808080, // COLOR_INACTIVECAPTION
    0xC0C0C0, // COLOR_MENU
    0xFFFFFF, // COLOR_WINDOW
    0x000000, // COLOR_WINDOWFRAME
    0x000000, // COLOR_MENUTEXT
    0x000000, // COLOR_WINDOWTEXT
    0xFFFFFF, // COLOR_CAPTIONTEXT
    0xC0C0C0, // COLOR_ACTIVEBORDER
    0xC0C0C0, // COLOR_INACTIVEBORDER
    0x808080, // COLOR_APPWORKSPACE
    0x000080, // COLOR_HIGHLIGHT
    0xFFFFFF, // COLOR_HIGHLIGHTTEXT
    0xC0C0C0, // COLOR_BTNFACE
    0x808080, // COLOR_BTNSHADOW
    0x808080, // COLOR_GRAYTEXT
    0x000000, // COLOR_BTNTEXT
    0xC0C0C0, // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF, // COLOR_BTNHIGHLIGHT
    0x000000, // COLOR_3DDKSHADOW
    0xC0C0C0, // COLOR_3DLIGHT
    0x000000, // COLOR_INFOTEXT
    0xFFFFE1, // COLOR_INFOBK
    0xB5B5B5, // 25, unused by the classic look
    0x0000FF, // COLOR_HOTLIGHT
    0x000080, // COLOR_GRADIENTACTIVECAPTION
    0x808080, // COLOR_GRADIENTINACTIVECAPTION
    0x000080, // COLOR_MENUHILIGHT
    0xC0C0C0, // COLOR_MENUBAR
};
} // namespace

uint32_t sysColorPixel(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kSysColors))) return 0;
    return kSysColors[index];
}

} // namespace kavro::platform::gdi

using namespace kavro::platform;
using namespace kavro::platform::gdi;

extern "C" {

DWORD GetSysColor(int index) { return colorRefFromPixel(sysColorPixel(index)); }

HBRUSH GetSysColorBrush(int index) { return toHandle<HBRUSH>(ObjectTable::instance().sysColorBrush(index)); }

} // extern "C"
