// The game's part of the headless runner's `state` line.
#include <string>

#include "api/program_state.h"
#include "game/commands.h"
#include "game/deck.h"
#include "game/player.h"
#include "game/rules.h"
#include "game/table.h"
#include "game/undo.h"
#include "ui/app_state.h"

namespace {

// The comma comes first, so the object in json must already hold a member. The name goes in
// unescaped and must need no escaping.
void appendNumber(std::string& json, const char* name, long value)
{
    json += ",\"";
    json += name;
    json += "\":";
    json += std::to_string(value);
}

// A card reference as the id of the card it designates, -1 for none.
long cardId(LONG reference)
{
    Card* card = referencedCard(reference);
    return card != nullptr ? card->id : -1;
}

// A view's rectangle in its parent's client coordinates, [left,top,right,bottom].
void appendRect(std::string& json, HWND view)
{
    RECT r = {0, 0, 0, 0};
    if (view != nullptr) {
        GetWindowRect(view, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(GetParent(view), &corners[0]);
        ScreenToClient(GetParent(view), &corners[1]);
        SetRect(&r, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    json += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.right) + ',' +
            std::to_string(r.bottom) + ']';
}

// Returns -1 when the menu has no such command, 1 when at least one bit of flag is set, else 0.
int menuFlag(UINT command, UINT flag)
{
    UINT state = GetMenuState(GetMenu(mainWindow), command, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1))
        return -1;
    return (state & flag) != 0 ? 1 : 0;
}

} // namespace

void kavro::describeProgramState(std::string& json)
{
    appendNumber(json, "pyramidCount", pyramidCount);
    appendNumber(json, "stockCount", stockCount);
    appendNumber(json, "showPlayable", showPlayable);

    json += ",\"deck\":[";
    for (int i = 0; i < 52; i++) {
        if (i > 0)
            json += ',';
        json += std::to_string(deck[i].id);
    }
    json += "],\"pyramid\":[";
    for (int row = 0; row < 7; row++) {
        for (int column = 0; column <= row; column++) {
            if (row + column > 0)
                json += ',';
            HWND view = slotView(row, column);
            long id = view != nullptr && IsWindowVisible(view) ? cardId(viewCard(view)) : -1;
            json += std::to_string(id);
        }
    }
    json += ']';

    // What the rule of play says of each slot (uncovered; uncovered and playable on the
    // waste), and whether any move is left: the page's mirror names cards by these, so it
    // never holds a second copy of the rule.
    std::string uncovered, playable;
    bool anyPlayable = false;
    for (int row = 0; row < 7; row++) {
        for (int column = 0; column <= row; column++) {
            const char* sep = row + column > 0 ? "," : "";
            bool open = isUncovered(row, column) != 0;
            bool canPlay = open && isPlayable(row, column) != 0;
            anyPlayable = anyPlayable || canPlay;
            uncovered += sep;
            uncovered += open ? '1' : '0';
            playable += sep;
            playable += canPlay ? '1' : '0';
        }
    }
    json += ",\"uncovered\":[" + uncovered + "],\"playable\":[" + playable + "]";
    // A game ends when the pyramid is cleared, or when the stock is spent with no play left.
    appendNumber(json, "ended", pyramidCount <= 0 || (stockCount == 0 && !anyPlayable) ? 1 : 0);

    appendNumber(json, "waste", wasteView != nullptr ? cardId(viewCard(wasteView)) : -1);
    appendNumber(json, "wasteShown", wasteView != nullptr && IsWindowVisible(wasteView) ? 1 : 0);
    appendNumber(json, "stockShown", stockView != nullptr && IsWindowVisible(stockView) ? 1 : 0);

    bool marked[52] = {};
    for (const Card& card : deck)
        if (card.highlight == 1 && card.id >= 0 && card.id < 52)
            marked[card.id] = true;
    json += ",\"highlight\":[";
    bool first = true;
    for (int id = 0; id < 52; id++) {
        if (!marked[id])
            continue;
        if (!first)
            json += ',';
        json += std::to_string(id);
        first = false;
    }
    json += ']';

    json += ",\"undo\":{\"kind\":" + std::to_string(undoRecord.kind);
    json += ",\"prevWaste\":" + std::to_string(cardId(undoRecord.prevWaste));
    json += ",\"row\":" + std::to_string(undoRecord.row);
    json += ",\"column\":" + std::to_string(undoRecord.column) + "}";

    appendNumber(json, "undoEnabled", menuFlag(undoCommand, MF_GRAYED | MF_DISABLED) == 0 ? 1 : 0);
    appendNumber(json, "showPlayableChecked", menuFlag(showPlayableCommand, MF_CHECKED) == 1 ? 1 : 0);
    // Where the views lie in the main window's client area, as drawn.
    json += ",\"views\":{\"stock\":";
    appendRect(json, stockView);
    json += ",\"waste\":";
    appendRect(json, wasteView);
    json += ",\"slots\":[";
    for (int row = 0; row < 7; row++) {
        for (int column = 0; column <= row; column++) {
            if (row + column > 0)
                json += ',';
            appendRect(json, slotView(row, column));
        }
    }
    json += "]}";
    json += ",\"playerName\":" + kavro::jsonString(playerName);
}
