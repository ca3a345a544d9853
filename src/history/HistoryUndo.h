#pragma once
// Takes back the last record of the move history, each kind in its own way: a card played from the
// waste goes back on it, a card taken off a foundation or a column goes back through the move code
// (UserInput::Stack with its undo flags), a draw goes back into the stock and a restack is drawn again.

class Solitaire;
class HistoryHost;
struct MyHistory;

class HistoryUndo {
  public:
    // Does nothing while the history is empty.
    static void UndoMove(HistoryHost& input, Solitaire& table);

  private:
    static void UndoFromWaste(HistoryHost& input, Solitaire& table, const MyHistory& record);
    static void UndoFromFoundation(HistoryHost& input, const MyHistory& record);
    static void UndoFromColumn(HistoryHost& input, Solitaire& table, const MyHistory& record);
    static void UndoDraw(HistoryHost& input, Solitaire& table);
    static void UndoRestack(Solitaire& table);
};
