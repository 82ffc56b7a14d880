// The main loop's work between frames besides waiting (app/startup.cpp).
#pragma once

// The player left without quitting (the close box; in the browser, the page
// hidden or closed): in the town the game saves as the town's Quit does, so
// nothing won since the last save is lost, and a recording notes it. Anywhere
// else (a war, the title, a screen under way) nothing happens. A replay saves
// where its recording did.
void SaveForLeavingPlayer();
// Forgets a leaving taken in while a frame ran: a screen's transition or wait
// polls for itself, and a player who left then left mid-way.
void ForgetPlayerLeaving();
// Tells the machine whether a fight is on (plat::OfferWarCommands).
void TellWhetherAFightIsOn();
// Tells the machine what leaving would save (plat::OfferLeavingSave):
// between frames in the town, the save SaveForLeavingPlayer would write;
// while a frame runs (a screen may wait inside it, where leaving counts for
// nothing), in a replay, or anywhere else, nothing.
void TellWhatLeavingSaves(bool betweenFrames);
