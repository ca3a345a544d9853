#pragma once
// What the table asks of the saved game at its scene start, so that table/ includes nothing of the
// saver: whether a game is to be resumed instead of a new deal, and the resume itself. The game saver
// implements it; the table finds it as the scene's component of this type.

#include "platform/engine/InterfaceRef.h"

class Solitaire;

class TableResume {
  public:
    // Lays out the saved game on the table (its cards, lists, history and clock); false when there is
    // none to resume, and the table deals a new game.
    virtual bool ResumeTable(Solitaire& table) = 0;

  protected:
    TableResume() = default;
    TableResume(const TableResume&) = default;
    TableResume& operator=(const TableResume&) = default;
    ~TableResume() = default;
};
