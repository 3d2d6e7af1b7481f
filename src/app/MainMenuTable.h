#pragma once

#include "MainCommands.h"

#include <QKeyCombination>
#include <optional>
#include <span>

namespace quillmere {

class TfrmMain;

// One entry of the main window's menu tree. The tree is data: the window builds its menu bar from
// the entries in order, each entry one level below the nearest earlier entry of a smaller depth.
struct MainMenuEntry {
    int depth; // 0: a menu of the bar; 1: an item of it; 2: an item of a submenu
    const char* name; // the object name; empty for separators
    const char16_t* caption; // "-" for a separator
    QKeyCombination shortcut; // as the menu shows it; QKeyCombination() for none
    bool keyRuns; // whether pressing the shortcut runs the item (Ctrl+S runs only Save to CSV File)
    bool visible;
    bool enabled;
    void (TfrmMain::*handler)(); // the window's handler, null for items that run nothing
    std::optional<MainCommand> command; // the command the handler runs, if any
};

std::span<const MainMenuEntry> MainMenuEntries();

} // namespace quillmere
