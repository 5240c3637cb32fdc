#include "src/generation/sheet_state.h"

// The program entry. Until the window exists it only sets up the run state.
int main() {
    sumivex::SheetState state;
    return state.SheetReady;
}
