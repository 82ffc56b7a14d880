// What the frame driver does between frames with the war's last step: plays
// the sounds and rumbles it asked for and carries out its ending.
#pragma once

// Takes the step the war's tasks handed over in this frame, if any: its
// sound effects and pad rumbles in the order asked, then, when the war ended
// in it, EndWar. 0, or -1 when the end-of-war screen could not be set up.
int ActOnWarStep();
