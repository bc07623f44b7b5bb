/*
 * Resolves font handles to the faces that text is measured and drawn with. The measuring calls go
 * through faceOf(), so they accept any handle and fall back to the system face.
 */
#include "gdi/fonts.h"

#include <cstring>
#include <map>

#include "gdi/font_library.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace kavro::platform::gdi {

FontFace& systemFace() { return FontLibrary::instance().system(); }

FontFace& fixedFace() { return FontLibrary::instance().fixed(); }

FontFace& dialogFace(std::string_view faceName, int pointSize, bool bold) {
    return FontLibrary::instance().dialog(faceName, pointSize, bold);
}

FontFace& faceOf(HFONT font) {
    Font* found = ObjectTable::instance().findAs<Font>(fromHandle(font));
    // A font may carry only a way to choose its face; the choice is made at first use and kept, so
    // later calls skip it.
    if (found && !found->face && found->choose) found->face = &found->choose();
    return found && found->face ? *found->face : systemFace();
}

HFONT systemFont() { return toHandle<HFONT>(ObjectTable::instance().stock(SYSTEM_FONT)); }

HFONT dialogFont(std::string_view faceName, int pointSize, bool bold) {
    // One shared, permanent handle per face: every dialog of the run uses the same font.
    static std::map<FontFace*, uint32_t> handles;
    // The key is the face found, not the request: two names or sizes that resolve to the same face
    // share a handle.
    FontFace* face = &dialogFace(faceName, pointSize, bold);
    auto it = handles.find(face);
    if (it == handles.end()) {
        GdiObject object{Font{face}};
        object.permanent = true;
        it = handles.emplace(face, ObjectTable::instance().add(std::move(object))).first;
    }
    return toHandle<HFONT>(it->second);
}

int fontHeight(HFONT font) { return faceOf(font).height(); }

int textWidth(HFONT font, const char* text, int length) {
    if (!text) return 0;
    // A negative length means the text is zero-terminated.
    if (length < 0) length = static_cast<int>(std::strlen(text));
    return faceOf(font).runWidth(std::string_view(text, size_t(length)));
}

} // namespace kavro::platform::gdi
