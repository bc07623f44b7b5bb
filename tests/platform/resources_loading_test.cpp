// Loading resources by instance and name: the program's table behind GetModuleHandleA(NULL)
// (handed to the layer at start, as the layer's main() does), tables registered by tests,
// bitmaps, shared icons, system cursors.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "api/windows_api.h"
#include "gdi/gdi.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "resources_test_pictures.h"

namespace kavro::platform::res {
namespace {

using namespace testing;

// The program's own table, handed over as at start.
class ProgramModule : public ::testing::Test {
protected:
    void SetUp() override { setProgramResources(programResources); }
};

// A table of a few resources of our own, registered as another module for each test.
class TestModule : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's table is set as well, because some tests look up the same numbers there to
        // show that the two modules stay apart.
        setProgramResources(programResources);
        bitmap_ = bmpFile(dib(3, 2, 4, sixteen(), {0xF0, 0x10, 0, 0, 0x12, 0x30, 0, 0}), 64);
        // Three bytes are cut from the end only, so the headers are intact and still promise pixel
        // data that is no longer there.
        broken_ = Bytes(bitmap_.begin(), bitmap_.end() - 3);
        icon_ = icoFile(2, {0x3F, 0, 0, 0, 0x12, 0, 0, 0}, {0, 0, 0, 0, 0x80, 0, 0, 0});
        // The entries hold bare pointers into the byte vectors, which must not be resized or
        // reassigned once these lines have run.
        blobs_[0] = {5, bitmap_.data(), uint32_t(bitmap_.size())};
        blobs_[1] = {6, broken_.data(), uint32_t(broken_.size())};
        icons_[0] = {7, icon_.data(), uint32_t(icon_.size())};
        // The counts are written by hand beside the arrays. An entry added to an array also needs
        // its count raised here, or the table does not cover it.
        table_ = ResourceTable{menus_, 1, accels_, 1, dialogs_, 1, blobs_, 2, icons_, 1};
        instance_ = registerResourceTable(table_);
        ASSERT_NE(instance_, nullptr);
    }
    // The table's entries point into this fixture's members, so it is taken out of the registry
    // before they are destroyed.
    void TearDown() override { unregisterResourceTable(instance_); }

    Bytes bitmap_, broken_, icon_;
    MenuItemDef items_[1] = {{"&File", 0, MF_POPUP, nullptr, 0}};
    // Menu, accelerators and dialog have the different numbers 300, 301 and 302, so a lookup that
    // mixed up the kinds would be noticed.
    MenuDef menus_[1] = {{300, items_, 1}};
    AccelDef accelEntries_[1] = {{FVIRTKEY, 'A', 9}};
    AccelTableDef accels_[1] = {{301, accelEntries_, 1}};
    DialogDef dialogs_[1] = {{302, WS_POPUP, 0, 0, 0, 10, 10, "T", nullptr, 0, nullptr, 0}};
    BlobDef blobs_[2];
    BlobDef icons_[1];
    ResourceTable table_{};
    HINSTANCE instance_ = nullptr;
};

TEST_F(ProgramModule, IsTheInstanceOfTheTableHandedOverAtStart) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    EXPECT_EQ(program, programInstance());
    // A LONG has 32 bits even where pointers have 64, so the instance must be a small value that
    // survives the round trip through one.
    EXPECT_LT(reinterpret_cast<uintptr_t>(program), uintptr_t(0x7FFFFFFF)) << "fits the LONG the game keeps it in";
    EXPECT_EQ(resourceTable(program), &programResources);
    EXPECT_EQ(resourceTable(nullptr), &programResources) << "a null instance is the program, as for FindResource";
    EXPECT_EQ(GetModuleHandleA("user32.dll"), nullptr);
}

TEST(ResourceNames, AreOrdinalsOrNumberStrings) {
    // Only "#" followed by digits counts as a number string, and it must fit 16 bits. "#65536" is
    // refused rather than wrapped round to 0, which would make it equal to "#0".
    const std::pair<LPCSTR, std::optional<uint16_t>> cases[] = {
        {MAKEINTRESOURCEA(1001), 1001},
        {"#1001", 1001},
        {"#0", 0},
        {"#65535", 65535},
        {"#65536", std::nullopt},
        {"#", std::nullopt},
        {"#12x", std::nullopt},
        {"1001", std::nullopt},
        {"MAINMENU", std::nullopt},
        {"#-1", std::nullopt},
        {nullptr, std::nullopt},
    };
    // IS_INTRESOURCE is asked first because an ordinal is a small number in a pointer's place;
    // printing it as text would read from that address.
    for (const auto& [name, want] : cases)
        EXPECT_EQ(resourceOrdinal(name), want) << (IS_INTRESOURCE(name) ? "ordinal" : name ? name : "null");
}

TEST_F(TestModule, FindsEachKindByNumberInItsOwnTableOnly) {
    // Addresses are compared: a lookup returns the table's own entry, not a copy.
    EXPECT_EQ(findMenu(instance_, MAKEINTRESOURCEA(300)), &menus_[0]);
    EXPECT_EQ(findMenu(instance_, "#300"), &menus_[0]);
    EXPECT_EQ(findAccelerators(instance_, MAKEINTRESOURCEA(301)), &accels_[0]);
    EXPECT_EQ(findDialog(instance_, MAKEINTRESOURCEA(302)), &dialogs_[0]);
    EXPECT_EQ(findMenu(instance_, MAKEINTRESOURCEA(301)), nullptr) << "kinds keep their own numbers";
    EXPECT_EQ(findDialog(instance_, "Dialog302"), nullptr);
    EXPECT_EQ(findMenu(programInstance(), MAKEINTRESOURCEA(300)), nullptr);
    EXPECT_NE(findMenu(programInstance(), MAKEINTRESOURCEA(IDR_MAINMENU)), nullptr);
    // An instance that was never registered finds nothing; it does not fall back to the program's
    // table.
    EXPECT_EQ(findMenu(reinterpret_cast<HINSTANCE>(uintptr_t(0x00AB0000)), MAKEINTRESOURCEA(300)), nullptr);
}

TEST_F(TestModule, LoadBitmapDecodesANewBitmapEachTime) {
    HBITMAP a = LoadBitmapA(instance_, MAKEINTRESOURCEA(5));
    HBITMAP b = LoadBitmapA(instance_, "#5");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    const Surface* pixels = gdi::bitmapPixels(a);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width(), 3);
    EXPECT_EQ(pixels->height(), 2);
    // Bitmap rows are stored bottom first and padded to four bytes. Pixel (0, 0) therefore comes
    // from the second group of four in SetUp, whose first nibble is 1, and pixel (0, 1) from the
    // first group, whose first nibble is F.
    EXPECT_EQ(pixels->at(0, 0), 0xFF0000u);
    EXPECT_EQ(pixels->at(0, 1), 0xFFFFFFu);
    BITMAP info{};
    ASSERT_NE(GetObjectA(a, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 4);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));

    EXPECT_EQ(LoadBitmapA(instance_, MAKEINTRESOURCEA(6)), nullptr) << "a damaged picture loads nothing";
    EXPECT_EQ(LoadBitmapA(instance_, MAKEINTRESOURCEA(99)), nullptr);
    // Here null does not stand for the program, unlike in resourceTable(nullptr).
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(5)), nullptr) << "a null instance asks for system bitmaps";
}

TEST_F(TestModule, IconsAreSharedAndDrawnThroughTheirMask) {
    HICON icon = LoadIconA(instance_, MAKEINTRESOURCEA(7));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(instance_, "#7"), icon);
    const Surface* picture = iconPicture(icon);
    const Surface* mask = iconMask(icon);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(picture->at(1, 0), 0x00FF00u);
    EXPECT_EQ(mask->at(0, 0), 0xFFFFFFu);

    Surface target(4, 3, 0x808080);
    // Icon pixel (x, y) lands on target (x + 2, y + 1): the green one at (1, 0) goes to (3, 1),
    // and (0, 1) goes to (2, 2). The pixels just left of and above the icon must stay as they
    // were.
    ASSERT_TRUE(drawIcon(target, {2, 1}, icon)); // the right column falls off the target
    EXPECT_EQ(target.at(2, 1), 0x808080u) << "see-through pixel keeps the background";
    EXPECT_EQ(target.at(3, 1), 0x00FF00u);
    EXPECT_EQ(target.at(2, 2), 0x0000FFu);
    EXPECT_EQ(target.at(1, 1), 0x808080u);
    EXPECT_EQ(target.at(2, 0), 0x808080u);

    EXPECT_EQ(LoadIconA(instance_, MAKEINTRESOURCEA(8)), nullptr);
    // TearDown unregisters the same instance again, so a second call for one that is already gone
    // has to be tolerated.
    unregisterResourceTable(instance_);
    EXPECT_EQ(iconPicture(icon), nullptr) << "an unloaded module's icons go with it";
    EXPECT_EQ(LoadIconA(instance_, MAKEINTRESOURCEA(7)), nullptr);
    EXPECT_EQ(findMenu(instance_, MAKEINTRESOURCEA(300)), nullptr);
}

TEST(SystemIconsAndCursors, AreTheSystemsOwnShapes) {
    HICON app = LoadIconA(nullptr, IDI_APPLICATION);
    ASSERT_NE(app, nullptr);
    ASSERT_NE(iconPicture(app), nullptr);
    EXPECT_EQ(iconPicture(app)->width(), 32);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_KAVRO)), nullptr) << "program icons need the program's instance";

    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR beam = LoadCursorA(nullptr, IDC_IBEAM);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(cursorShape(arrow), CursorShape::Arrow);
    EXPECT_EQ(cursorShape(beam), CursorShape::IBeam);
    EXPECT_EQ(iconPicture(arrow), nullptr) << "a cursor is no icon";
    // Icons and cursors are told apart by handle: neither query accepts the other's kind.
    EXPECT_EQ(cursorShape(app), std::nullopt);
    EXPECT_EQ(LoadCursorA(programInstance(), IDC_ARROW), nullptr) << "the program has no cursors of its own";
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
}

// A program picture copied from once stays in its file's form, and copies exactly as its
// decoded pixels do: for each raster operation, through a clip of two parts, from anywhere
// in it and past its edges. Its second copy, or drawing into it, decodes it for good.
TEST_F(ProgramModule, PicturesCopiedFromOnceAreNotKeptDecoded) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    struct Copy {
        int x, y, width, height, fromX, fromY;
    };
    // The first copy starts left of and above the target and reads columns 3 to 72 from row -2 on,
    // so on the 49 wide card back it runs over the top and right edges. The second begins well
    // inside the picture.
    const Copy copies[] = {{-4, -1, 70, 60, 3, -2}, {40, 30, 20, 20, 30, 40}};
    for (int id : {IDB_FIRST_FACE + 11, IDB_CARD_BACK, IDB_BANNER}) {
        SCOPED_TRACE(id);
        HBITMAP decoded = LoadBitmapA(program, MAKEINTRESOURCEA(id));
        ASSERT_NE(gdi::bitmapPixels(decoded), nullptr);
        Region clip(Rect{0, 0, 30, 80});
        // Columns 30 to 34 belong to neither part, so a row of pixels crossing them has to be
        // split.
        clip.add(Rect{35, 10, 90, 50});
        auto copied = [&](HBITMAP bitmap, DWORD rop, const Copy& c) {
            // Each copy gets a fresh surface of one known colour, because SRCAND and SRCINVERT mix
            // the source with what is already there.
            Surface picture(90, 80, 0x5A3C1E);
            HDC to = gdi::openSurfaceDC(picture, Point{2, 3}, clip);
            HDC from = CreateCompatibleDC(to);
            SelectObject(from, bitmap);
            EXPECT_TRUE(BitBlt(to, c.x, c.y, c.width, c.height, from, c.fromX, c.fromY, rop));
            DeleteDC(from);
            gdi::closeSurfaceDC(to);
            return std::vector<uint32_t>(picture.data(), picture.data() + 90 * 80);
        };
        for (DWORD rop : {SRCCOPY, SRCAND, SRCINVERT, NOTSRCCOPY}) {
            SCOPED_TRACE(rop);
            // A new bitmap for each operation: the second copy decodes it for good, so a reused
            // one would no longer test copying from the file's form.
            HBITMAP encoded = LoadBitmapA(program, MAKEINTRESOURCEA(id));
            ASSERT_NE(encoded, nullptr);
            for (const Copy& c : copies) {
                std::vector<uint32_t> got = copied(encoded, rop, c);
                EXPECT_EQ(got, copied(decoded, rop, c));
                // Guards against both copies drawing nothing, which would also compare equal.
                EXPECT_GT(std::count_if(got.begin(), got.end(), [](uint32_t p) { return p != 0x5A3C1E; }), 100);
                // The loop variable is a reference into the array, so its address equals `copies`
                // for the first element alone: false is expected after the first copy, true after
                // the second.
                EXPECT_EQ(gdi::bitmapDecoded(encoded), &c != copies) << "decoded by its second copy only";
            }
            DeleteObject(encoded);
        }

        HBITMAP encoded = LoadBitmapA(program, MAKEINTRESOURCEA(id));
        HDC memory = CreateCompatibleDC(nullptr);
        SelectObject(memory, encoded);
        // Selecting the bitmap into a DC must not decode it; the write on the next line does.
        EXPECT_FALSE(gdi::bitmapDecoded(encoded));
        SetPixel(memory, 0, 0, RGB(1, 2, 3));
        EXPECT_TRUE(gdi::bitmapDecoded(encoded));
        EXPECT_EQ(GetPixel(memory, 0, 0), RGB(1, 2, 3));
        // The neighbouring pixel shows that the rest of the picture survived the write. GetPixel
        // gives red in the low byte and a surface holds it in the high one, hence the conversion.
        EXPECT_EQ(GetPixel(memory, 1, 0), colorRefFromPixel(gdi::bitmapPixels(decoded)->at(1, 0)));
        // The DC goes first, since GDI does not delete a bitmap that is still selected into one.
        DeleteDC(memory);
        DeleteObject(encoded);
        DeleteObject(decoded);
    }
}

TEST_F(ProgramModule, LoadsTheGamesOwnPictures) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    HBITMAP back = LoadBitmapA(program, MAKEINTRESOURCEA(IDB_CARD_BACK));
    ASSERT_NE(back, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectA(back, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 49);
    EXPECT_EQ(info.bmHeight, 67);
    // The bitmap is the caller's to delete, while the icon loaded next is shared and is left
    // alone.
    DeleteObject(back);
    HICON icon = LoadIconA(program, MAKEINTRESOURCEA(IDI_KAVRO));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(iconMask(icon), nullptr);
    EXPECT_EQ(iconMask(icon)->width(), 32);
}

} // namespace
} // namespace kavro::platform::res
