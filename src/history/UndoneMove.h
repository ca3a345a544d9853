#pragma once
// One move the undo took back, as the redo plays it forward again: by the names of its card and target,
// since the table's objects may be made anew meanwhile (the undo of a draw destroys the drawn card, and
// drawing it again makes a new one).

#include <string>

struct UndoneMove {
    // A tap on the stock (a draw, or a restack of the waste); else a move of `card` onto `target`.
    bool stockTap = false;
    std::string card;
    std::string target;
};
