// Back to the state the front end has when the program starts: used between
// two runs of the game in one process (the tests run it many times).
#pragma once

// Forgets the menu buttons, the popup, the opening, the town and its shop
// cursor, and the departure seam.
void ResetFrontState();
