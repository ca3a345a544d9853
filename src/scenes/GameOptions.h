#pragma once
// What the program tells the game scene's builder: settings from the command line that change what the
// scene holds.

struct GameOptions {
    bool debug = false;  // the diagnostic controls are part of the menu
};
