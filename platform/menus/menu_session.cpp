/*
 * Runs menu mode for a window's bar or its system menu. An enter method calls begin, which
 * installs the input hook and lets the program prepare the menu, then selects a title and stays in
 * runLoop until the mode is over. The hook feeds mouse and key events to methods that move the
 * selection, open or hide the pull-down, or choose a command. Since the end may come from inside
 * the hook, end only clears the state and wakes the loop, and runLoop removes the hook. Commands
 * are posted, so they run after menu mode.
 */
#include "menus/menu_session.h"

#include <cctype>

#include "core/window_system.h"
#include "menus/menu_painter.h"
#include "menus/menu_text.h"
#include "menus/system_menu.h"

namespace kavro::platform::menus {
namespace {

bool selectable(const MenuItem& item) { return !item.isSeparator() && !item.isInactive(); }

} // namespace

MenuSession& MenuSession::instance() {
    static MenuSession session;
    return session;
}

int MenuSession::highlightedTitle(HWND topLevel, HMENU menu) const {
    // While the system menu is open, menu_ is not the window's bar menu, so no bar title shows as
    // highlighted.
    return active() && topLevel == window_ && menu == menu_ ? title_ : -1;
}

// ---- entering and leaving

bool MenuSession::begin(HWND topLevel, HMENU menu) {
    // Only one menu mode can run at a time, and a disabled window, such as one behind a modal
    // dialog, gets none.
    if (active() || !IsWindow(topLevel) || !IsWindowEnabled(topLevel)) return false;
    if (!MenuStore::instance().find(menu)) return false;
    window_ = topLevel;
    menu_ = menu;
    title_ = -1;
    popupOpen_ = false;
    popup_ = nullptr;
    item_ = -1;
    // Starts false so that letting go of the Alt key that opened the menu does not close it again.
    altAlone_ = false;
    core::setInputHook([](HWND top, const display::Event& e) { return MenuSession::instance().onInput(top, e); });
    // The program may do anything in its handler, hence the checks that follow. The comparison
    // with GetMenu is left out for the system menu, which is never the window's bar menu.
    SendMessageA(topLevel, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    // The window may have gone or taken its menu away while it answered.
    if (!IsWindow(topLevel) || (!system_ && GetMenu(topLevel) != menu) || !MenuStore::instance().find(menu)) {
        end();
        core::setInputHook({}); // no nested loop runs: nothing is inside the hook now
        return false;
    }
    return true;
}

void MenuSession::enterByMouse(HWND topLevel, Point at) {
    HMENU menu = GetMenu(topLevel);
    Menu* m = MenuStore::instance().find(menu);
    if (!m || active()) return;
    int t = titleAt(layoutBar(*m, core::frameLayout(topLevel).menuBar), at);
    // A press on the bar beside the titles opens nothing.
    if (t < 0 || !begin(topLevel, menu)) return;
    // The mouse opens the pull-down with no item highlighted; the keyboard paths ask for the first
    // one.
    selectTitle(t, true, false);
    runLoop();
}

void MenuSession::enterByKeyboard(HWND topLevel, unsigned ch) {
    Menu* m = MenuStore::instance().find(GetMenu(topLevel));
    if (!m || active()) return;
    int t = 0;
    // Zero stands for Alt or F10 without a letter: the first title is selected and its pull-down
    // stays closed.
    if (ch != 0) {
        t = -1;
        for (size_t i = 0; i < m->items.size() && t < 0; ++i)
            if (mnemonicMatches(parseItemText(m->items[i].text), ch)) t = static_cast<int>(i);
        if (t < 0) return; // Alt with a letter no title has: nothing opens
    }
    if (m->items.empty() || !begin(topLevel, GetMenu(topLevel))) return;
    if (ch == 0) selectTitle(0, false, false);
    else if (const MenuItem* item = titleItem(t); item && !item->isPopup()) chooseItem(t);
    else selectTitle(t, true, true);
    // Needed even if chooseItem has already ended the mode: the loop body is then skipped, but the
    // hook still gets removed.
    runLoop();
}

void MenuSession::enterSystemMenu(HWND topLevel, const display::Event* click) {
    if (active()) return;
    HMENU menu = createSystemMenu(topLevel);
    // Set before begin, which reads it, and cleared only after runLoop, because choose uses it to
    // pick the kind of message.
    system_ = true;
    iconPress_.reset();
    systemAt_.reset();
    // The left press is remembered so that a second one soon after on the icon counts as a double
    // click. A right press instead fixes the point where the menu opens.
    if (click && click->button == 1) iconPress_ = IconPress{{click->x, click->y}, click->millis};
    if (click && click->button == 2) systemAt_ = Point{click->x, click->y};
    if (begin(topLevel, menu)) {
        selectTitle(0, true, true);
        runLoop();
    }
    system_ = false;
    // This menu was made for one use. A chosen command is posted by its id alone, so nothing
    // refers to the menu any more.
    MenuStore::instance().destroy(menu);
}

// Ends menu mode. The input hook stays until the nested loop has returned, since this may
// run inside the hook itself; meanwhile it lets everything pass.
void MenuSession::end() {
    if (!active()) return;
    // Kept in a local because window_ is cleared before the bar is redrawn, and the redraw must
    // already find menu mode over.
    HWND window = window_;
    // Must come before window_ is cleared, since it takes the overlay off that window.
    hidePopup();
    window_ = nullptr;
    menu_ = nullptr;
    title_ = -1;
    if (IsWindow(window)) core::invalidateMenuBar(window);
    PostMessageA(nullptr, WM_NULL, 0, 0); // wakes the nested loop so it sees the end
}

void MenuSession::runLoop() {
    while (active()) {
        MSG msg;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        // Zero is WM_QUIT and a negative result an error; both end the mode, but only the quit is
        // posted again.
        if (got <= 0) {
            end();
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam)); // the outer loop must see it too
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // Any dispatched message may have destroyed or disabled the window or replaced its menu,
        // so this is checked after each one.
        if (active() && (!IsWindow(window_) || !IsWindowEnabled(window_) || (!system_ && GetMenu(window_) != menu_)))
            end();
    }
    core::setInputHook({});
}

// ---- what is where

std::vector<Rect> MenuSession::titles() const {
    if (system_) {
        // The icon, or where it would be on a caption without one (a dialog's).
        core::FrameLayout f = core::frameLayout(window_);
        int size = f.caption.height() - 1;
        // The system menu counts as a bar with this single title, at index 0.
        return {Rect::ofSize(f.caption.left, f.caption.top, size, size)};
    }
    Menu* m = MenuStore::instance().find(menu_);
    return m ? layoutBar(*m, core::frameLayout(window_).menuBar) : std::vector<Rect>{};
}

const MenuItem* MenuSession::titleItem(int index) const {
    Menu* m = MenuStore::instance().find(menu_);
    // Also covers -1, the value of title_ while nothing is selected.
    if (!m || index < 0 || index >= static_cast<int>(m->items.size())) return nullptr;
    return &m->items[static_cast<size_t>(index)];
}

Rect MenuSession::popupRect() const {
    // A closed pull-down gives an empty rectangle, which no mouse point falls into.
    return popupOpen_ ? Rect::ofSize(popupAt_.x, popupAt_.y, layout_.width, layout_.height) : Rect{};
}

Rect MenuSession::popupItemRect(int index) const {
    if (!popupOpen_ || index < 0 || index >= static_cast<int>(layout_.items.size())) return {};
    // Moves the item from pull-down coordinates to those of the window's picture.
    return layout_.items[static_cast<size_t>(index)].translated(popupAt_.x, popupAt_.y);
}

Menu* MenuSession::popupMenu() const { return popupOpen_ ? MenuStore::instance().find(popup_) : nullptr; }

// ---- the bar

void MenuSession::selectTitle(int index, bool open, bool selectFirst) {
    if (!titleItem(index)) return;
    // Going to another title closes the old pull-down; asking for a closed one closes it even on
    // the same title. Selecting the current title again with its pull-down open changes nothing.
    if (index != title_ || !open) hidePopup();
    if (index != title_) {
        title_ = index;
        core::invalidateMenuBar(window_);
    }
    if (open && !popupOpen_) showPopup(selectFirst);
}

void MenuSession::moveTitle(int step) {
    Menu* m = MenuStore::instance().find(menu_);
    if (!m || m->items.empty()) return;
    int n = static_cast<int>(m->items.size());
    int next = title_;
    for (int tries = 0; tries < n; ++tries) {
        // With three titles, a step right from 2 gives (2 + 1 + 3) % 3 = 0 and a step left from 0
        // gives 2. The system menu's single title always leads back to itself.
        next = ((next < 0 ? 0 : next) + step + n) % n;
        if (!m->items[static_cast<size_t>(next)].isSeparator()) break;
    }
    // An open pull-down stays open across the move, and a closed one stays closed.
    selectTitle(next, popupOpen_, true);
}

// ---- the pull-down

void MenuSession::showPopup(bool selectFirst) {
    const MenuItem* title = titleItem(title_);
    if (!title || !title->isPopup() || title->isInactive()) return;
    HMENU popup = title->popup;
    // Sent before measuring, so that the program can still change texts and states.
    SendMessageA(window_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(title_, FALSE));
    // The handler may have ended menu mode or changed the menus, so menu and title are looked up
    // again; the earlier title pointer may no longer hold.
    Menu* m = MenuStore::instance().find(popup);
    if (!active() || !m || titleItem(title_) == nullptr || titleItem(title_)->popup != popup) return;
    std::vector<Rect> bar = titles();
    Rect barRect = system_ ? bar[0] : core::frameLayout(window_).menuBar;
    // As wide as the title but as high as the bar, so the pull-down meets the bar's edge whether
    // it opens below or above.
    Rect under{bar[static_cast<size_t>(title_)].left, barRect.top, bar[static_cast<size_t>(title_)].right,
               barRect.bottom};
    // After a right click the menu opens at that point instead of under the icon.
    if (system_ && systemAt_) under = {systemAt_->x, systemAt_->y, systemAt_->x, systemAt_->y};
    layout_ = layoutPopup(*m);
    popupAt_ = placePopup(under, layout_.width, layout_.height, core::screenAreaOf(window_));
    popup_ = popup;
    // Has to be set before moveItem, because popupMenu gives null while the pull-down counts as
    // closed.
    popupOpen_ = true;
    item_ = -1;
    if (selectFirst) {
        moveItem(1);
        if (item_ >= 0) return; // moveItem drew it
    }
    refreshPopup();
}

void MenuSession::hidePopup() {
    // Makes repeated calls harmless, which selectTitle and end rely on.
    if (!popupOpen_) return;
    popupOpen_ = false;
    popup_ = nullptr;
    item_ = -1;
    core::setOverlays(window_, {});
}

void MenuSession::refreshPopup() {
    Menu* m = popupMenu();
    if (!m) return;
    // Kept in a member because the overlay is given its address and goes on showing it after this
    // returns.
    picture_ = renderPopup(*m, layout_, item_);
    core::setOverlays(window_, {core::Overlay{&picture_, popupAt_}});
}

void MenuSession::selectItem(int index) {
    // Mouse moves within the same item cause no new drawing.
    if (index == item_) return;
    item_ = index;
    refreshPopup();
}

void MenuSession::moveItem(int step) {
    Menu* m = popupMenu();
    if (!m || m->items.empty()) return;
    int n = static_cast<int>(m->items.size());
    // With four items and no highlight, down starts from -1 and tries 0, up starts from 4 and
    // tries 3. Separators and inactive items are passed over, and if nothing is selectable the
    // highlight does not change.
    int next = item_ < 0 ? (step > 0 ? -1 : n) : item_;
    for (int tries = 0; tries < n; ++tries) {
        next = (next + step + n) % n;
        if (selectable(m->items[static_cast<size_t>(next)])) {
            selectItem(next);
            return;
        }
    }
}

// ---- choosing

void MenuSession::choose(UINT id) {
    // Taken before end clears window_, as the command still has to reach this window.
    HWND window = window_;
    end();
    // Posted after the wake-up, so the nested loop ends first and the command runs in the
    // program's own loop.
    if (IsWindow(window)) {
        // system_ is still valid here, because enterSystemMenu clears it only after the loop has
        // returned.
        if (system_) PostMessageA(window, WM_SYSCOMMAND, id, 0);
        else PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
}

void MenuSession::chooseItem(int index) {
    // The index counts items of the open pull-down, or titles on the bar when none is open.
    if (Menu* m = popupMenu()) {
        if (index < 0 || index >= static_cast<int>(m->items.size())) return;
        const MenuItem& item = m->items[static_cast<size_t>(index)];
        // Inactive items and those leading to a further pull-down are ignored, and the menu stays
        // open.
        if (selectable(item) && !item.isPopup()) choose(item.id);
        return;
    }
    const MenuItem* title = titleItem(index);
    if (title && selectable(*title) && !title->isPopup()) choose(title->id);
}

void MenuSession::chooseDefault() {
    if (Menu* m = popupMenu())
        for (size_t i = 0; i < m->items.size(); ++i)
            if (m->items[i].byDefault) {
                // Goes through chooseItem, so an inactive default item does nothing.
                chooseItem(static_cast<int>(i));
                return;
            }
}

void MenuSession::typeMnemonic(unsigned ch) {
    // An open pull-down takes the letter for itself: without a match there, the bar's titles are
    // not tried.
    if (Menu* m = popupMenu()) {
        for (size_t i = 0; i < m->items.size(); ++i)
            if (!m->items[i].isSeparator() && mnemonicMatches(parseItemText(m->items[i].text), ch)) {
                chooseItem(static_cast<int>(i));
                return;
            }
        return;
    }
    Menu* bar = MenuStore::instance().find(menu_);
    if (!bar) return;
    for (size_t i = 0; i < bar->items.size(); ++i)
        if (mnemonicMatches(parseItemText(bar->items[i].text), ch)) {
            // A title with a pull-down opens it on its first selectable item, while a plain
            // command title runs at once.
            if (bar->items[i].isPopup()) selectTitle(static_cast<int>(i), true, true);
            else chooseItem(static_cast<int>(i));
            return;
        }
}

// ---- changes made from outside while the menu is open

void MenuSession::menuChanged(HMENU menu) {
    if (!active()) return;
    if (popupOpen_ && menu == popup_) {
        Menu* m = popupMenu();
        // The program may have just disabled the highlighted item, which then loses its highlight
        // before the redraw.
        if (m && item_ >= 0 && item_ < static_cast<int>(m->items.size()) &&
            !selectable(m->items[static_cast<size_t>(item_)]))
            item_ = -1;
        refreshPopup();
    }
    if (menu == menu_) {
        const MenuItem* title = titleItem(title_);
        // A title that has become inactive may not keep its pull-down open.
        if (popupOpen_ && title && title->isInactive()) hidePopup();
        core::invalidateMenuBar(window_);
    }
}

void MenuSession::menuDestroyed(HMENU menu) {
    // DestroyMenu calls this before the menu is gone, so the mode never goes on with a dead
    // handle.
    if (active() && (menu == menu_ || (popupOpen_ && menu == popup_))) end();
}

// ---- input

bool MenuSession::onInput(HWND topLevel, const display::Event& event) {
    if (!active()) return false;
    switch (event.type) {
    case display::EventType::MouseMove:
    case display::EventType::MouseDown:
    case display::EventType::MouseUp:
        return onMouse(topLevel, event);
    case display::EventType::KeyDown:
        if (event.key == VK_MENU) {
            // Stays set only if no other key goes down before Alt is released.
            altAlone_ = true;
            return true;
        }
        altAlone_ = false;
        return onKeyDown(event.key);
    case display::EventType::KeyUp:
        if (event.key == VK_MENU && altAlone_) end(); // Alt alone again leaves the menu
        altAlone_ = false;
        // Releases go on to the window system, which keeps the keys' up-and-down state; a
        // release alone does nothing there (the keys that opened the menu are released here).
        return false;
    case display::EventType::Char:
        typeMnemonic(event.ch);
        return true;
    case display::EventType::Close:
    case display::EventType::Minimize:
        end();
        return false;
    default:
        return false;
    }
}

bool MenuSession::onMouse(HWND topLevel, const display::Event& event) {
    if (topLevel != window_) {
        // A press in another window closes the menu, and like other mouse events there it is used
        // up.
        if (event.type == display::EventType::MouseDown) end();
        return true;
    }
    Point p{event.x, event.y};
    bool inPopup = popupRect().contains(p);
    int item = inPopup ? popupItemAt(layout_, {p.x - popupAt_.x, p.y - popupAt_.y}) : -1;
    // The pull-down is tested first because it may cover part of the bar.
    int title = inPopup ? -1 : titleAt(titles(), p);
    switch (event.type) {
    case display::EventType::MouseMove:
        if (inPopup) {
            Menu* m = popupMenu();
            // A separator or an inactive item clears the highlight.
            selectItem(m && item >= 0 && selectable(m->items[static_cast<size_t>(item)]) ? item : -1);
        } else if (title >= 0 && title != title_) {
            // With a pull-down open, sliding along the bar opens each title passed; with none
            // open, only the highlight moves.
            selectTitle(title, popupOpen_, false);
        } else if (title < 0 && popupOpen_) {
            selectItem(-1);
        }
        break;
    case display::EventType::MouseDown:
        if (inPopup) break;
        if (system_ && iconPress_ && title == 0 && event.button == 1 &&
            core::isDoubleClick(iconPress_->at, iconPress_->millis, p, event.millis)) {
            chooseDefault(); // a double click on the icon
            break;
        }
        // Any other press ends the wait for a double click.
        iconPress_.reset();
        // A press anywhere else closes the menu and is used up; one on the open title closes it too.
        if (title < 0 || event.button != 1 || (title == title_ && popupOpen_)) end();
        else selectTitle(title, true, false);
        break;
    case display::EventType::MouseUp:
        if (event.button != 1) break;
        // Releasing on the title that the press opened does nothing, so the menu stays; dragging
        // to an item and releasing there chooses it.
        if (inPopup && item >= 0) chooseItem(item);
        else if (!popupOpen_ && title >= 0 && title == title_) chooseItem(title); // a command straight on the bar
        break;
    default:
        break;
    }
    return true;
}

bool MenuSession::onKeyDown(int key) {
    switch (key) {
    case VK_ESCAPE:
        if (popupOpen_) hidePopup(); // back out to the selected title
        else end();
        break;
    case VK_F10:
        end();
        break;
    case VK_LEFT:
        moveTitle(-1);
        break;
    case VK_RIGHT:
        moveTitle(1);
        break;
    case VK_UP:
    case VK_DOWN:
        // With no pull-down open, either arrow opens the selected title's one on its first
        // selectable item.
        if (popupOpen_) moveItem(key == VK_DOWN ? 1 : -1);
        else selectTitle(title_, true, true);
        break;
    case VK_RETURN:
        // With a pull-down open but no item highlighted, the index is -1 and nothing is chosen.
        if (popupOpen_) chooseItem(item_);
        else if (const MenuItem* title = titleItem(title_); title && title->isPopup()) selectTitle(title_, true, true);
        else chooseItem(title_);
        break;
    default:
        if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
            typeMnemonic(static_cast<unsigned>(std::tolower(key)));
        break;
    }
    // Unknown keys are used up too, so the program sees no key presses while menu mode lasts.
    return true;
}

} // namespace kavro::platform::menus
