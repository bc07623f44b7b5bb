// The table the build compiled from the real script and linked into the program: the
// same resources as the compiler reads in-process, and pictures of the sizes and depths
// the game draws with.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "rc_test_support.h"
#include "resources/compact_picture.h"
#include "resources/ico_decoder.h"
#include "resources/resource_ids.h"
#include "resources/resource_types.h"

namespace kavro::rc {
namespace {

namespace res = kavro::platform::res;

// Null and empty are kept apart: text the script leaves out must be a null pointer in the table,
// while an empty string must be a real pointer to "". A null check comes before the std::string is
// built, since building one from null is undefined.
void expectSameText(const char* emitted, const std::optional<std::string>& compiled) {
    if (!compiled) {
        EXPECT_EQ(emitted, nullptr);
        return;
    }
    ASSERT_NE(emitted, nullptr);
    EXPECT_EQ(std::string(emitted), *compiled);
}

// Walks both menu trees in step and calls itself for each item's children; an item with no
// children ends the descent because its count is 0. The assert leaves only this call, so the
// caller goes on to its next item.
void expectSameItems(const res::MenuItemDef* emitted, size_t count, const std::vector<MenuItem>& compiled) {
    ASSERT_EQ(count, compiled.size());
    for (size_t i = 0; i < count; ++i) {
        // Traces nest with the recursion, so a failure in a submenu prints the index at each level
        // down to the item.
        SCOPED_TRACE(i);
        expectSameText(emitted[i].text, compiled[i].text);
        EXPECT_EQ(emitted[i].id, compiled[i].id);
        EXPECT_EQ(emitted[i].flags, compiled[i].flags);
        expectSameItems(emitted[i].items, emitted[i].itemCount, compiled[i].items);
    }
}

TEST(ProgramResources, AreTheCompiledScript) {
    CompileOptions options = testing::symbolOptions();
    // Only the ids of pictures are compared here, so their files are not read and the art folder
    // need not be among the include directories.
    options.readPictures = false;
    CompileResult r = compileScript(testing::realScript(), options);
    ASSERT_TRUE(r.ok) << r.error;
    const Script& s = r.script;
    const res::ResourceTable& t = res::programResources;

    // Counts are asserted, not merely expected, because the loops below index the script's vectors
    // by the table's counts. Entries are matched by position, so a change of order fails as well
    // as a change of content.
    ASSERT_EQ(t.menuCount, s.menus.size());
    for (size_t m = 0; m < t.menuCount; ++m) {
        EXPECT_EQ(t.menus[m].id, s.menus[m].id);
        expectSameItems(t.menus[m].items, t.menus[m].itemCount, s.menus[m].items);
    }
    ASSERT_EQ(t.acceleratorCount, s.accelerators.size());
    for (size_t a = 0; a < t.acceleratorCount; ++a) {
        EXPECT_EQ(t.accelerators[a].id, s.accelerators[a].id);
        ASSERT_EQ(t.accelerators[a].count, s.accelerators[a].entries.size());
        for (size_t e = 0; e < t.accelerators[a].count; ++e) {
            EXPECT_EQ(t.accelerators[a].entries[e].fVirt, s.accelerators[a].entries[e].flags);
            EXPECT_EQ(t.accelerators[a].entries[e].key, s.accelerators[a].entries[e].key);
            EXPECT_EQ(t.accelerators[a].entries[e].cmd, s.accelerators[a].entries[e].cmd);
        }
    }
    ASSERT_EQ(t.dialogCount, s.dialogs.size());
    for (size_t d = 0; d < t.dialogCount; ++d) {
        const res::DialogDef& e = t.dialogs[d];
        const Dialog& c = s.dialogs[d];
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        EXPECT_EQ(e.id, c.id);
        EXPECT_EQ(e.style, c.style);
        EXPECT_EQ(e.exStyle, c.exStyle);
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.cx, c.cx);
        EXPECT_EQ(e.cy, c.cy);
        expectSameText(e.caption, c.caption);
        expectSameText(e.fontName, c.fontName);
        EXPECT_EQ(e.pointSize, c.pointSize);
        ASSERT_EQ(e.controlCount, c.controls.size());
        for (size_t k = 0; k < e.controlCount; ++k) {
            const res::ControlDef& ec = e.controls[k];
            const Control& cc = c.controls[k];
            SCOPED_TRACE(k);
            EXPECT_STREQ(ec.className, cc.className.c_str());
            // A control has either text or a resource number in textId; both are compared, so one
            // form cannot pass for the other.
            expectSameText(ec.text, cc.text);
            EXPECT_EQ(ec.textId, cc.textId);
            EXPECT_EQ(ec.id, cc.id);
            EXPECT_EQ(ec.style, cc.style);
            EXPECT_EQ(ec.exStyle, cc.exStyle);
            EXPECT_EQ(ec.x, cc.x);
            EXPECT_EQ(ec.y, cc.y);
            EXPECT_EQ(ec.cx, cc.cx);
            EXPECT_EQ(ec.cy, cc.cy);
        }
    }
    ASSERT_EQ(t.bitmapCount, s.bitmaps.size());
    for (size_t b = 0; b < t.bitmapCount; ++b) EXPECT_EQ(t.bitmaps[b].id, s.bitmaps[b].id);
    ASSERT_EQ(t.iconCount, s.icons.size());
    EXPECT_EQ(t.icons[0].id, s.icons[0].id);
}

TEST(ProgramResources, PicturesHaveTheSizesAndColoursTheGameDrawsWith) {
    const res::ResourceTable& t = res::programResources;
    // 52 card faces, the back, the title and the banner make 55. The pair loop further down relies
    // on this assert when it indexes the first 52 entries.
    ASSERT_EQ(t.bitmapCount, 55u);
    for (size_t i = 0; i < t.bitmapCount; ++i) {
        const res::BlobDef& blob = t.bitmaps[i];
        SCOPED_TRACE("bitmap " + std::to_string(blob.id));
        // Each is kept in the compact form, which says what the BMP file held.
        auto picture = res::checkCompactPicture(blob.data, blob.size);
        ASSERT_TRUE(picture.has_value());
        // The card size is the default, and the two larger pictures replace it by id, so a new
        // bitmap of another size needs its own line here.
        int w = 49, h = 67, bits = 4; // the card faces and the back
        if (blob.id == IDB_TITLE) w = 208, h = 95, bits = 8;
        if (blob.id == IDB_BANNER) w = 506, h = 97, bits = 8;
        EXPECT_EQ(picture->width, w);
        EXPECT_EQ(picture->height, h);
        EXPECT_EQ(picture->bitsPerPixel, bits);
    }
    // No two card faces are the same picture.
    for (size_t a = 0; a < 52; ++a)
        for (size_t b = a + 1; b < 52; ++b)
            EXPECT_FALSE(t.bitmaps[a].size == t.bitmaps[b].size &&
                         std::memcmp(t.bitmaps[a].data, t.bitmaps[b].data, t.bitmaps[a].size) == 0)
                << t.bitmaps[a].id << " and " << t.bitmaps[b].id;

    ASSERT_EQ(t.iconCount, 1u);
    auto icon = res::decodeIco(t.icons[0].data, t.icons[0].size);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->picture.width(), 32);
    EXPECT_EQ(icon->picture.height(), 32);
    EXPECT_EQ(icon->bitsPerPixel, 4);
}

} // namespace
} // namespace kavro::rc
