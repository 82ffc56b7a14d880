// Opening the briefing: done by the war in the very frame it asks for the
// briefing (the last of the departure, or a pause), so the rest of that
// frame sees it open.
#pragma once

// The briefing opens: input forgotten, the window sound, the commanders and
// kills counted. Called right before the war asks for the briefing's screen:
// the field drawn after it in that frame and the system keys already see the
// input forgotten.
void BriefingSetup();
// Counts generals and captains of both sides for the briefing.
void CountCommanders();
