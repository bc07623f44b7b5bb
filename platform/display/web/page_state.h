// What the page's accessible mirror is told after each input the program has handled: the
// windows as the player sees them, read through the same calls the program makes, with the
// game's own part of the headless runner's state line (one definition of the table).
#pragma once

#include <string>

namespace kavro::platform::display::web {

// One JSON object: "active" (the active window's title), "main" (the main window: its
// picture size, client area, push buttons and menu), "dialog" (the active dialog's
// caption and controls, or null), then the program's own fields. Rectangles are
// [left,top,right,bottom] in the window's picture coordinates; text is UTF-8.
std::string describePage();

// A command of the main window's menu, as the menu sends it when the item is chosen;
// nothing when the item is grey or the main window cannot take input.
void chooseMenuCommand(unsigned id);

} // namespace kavro::platform::display::web
