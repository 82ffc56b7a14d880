// What every end-to-end test drives the game with: one reset of every
// subsystem, a director that acts when the screen it waits for is shown,
// key taps and clicks on the virtual clock, and the screen-ready checks.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Every global of every subsystem back to its start, and a fresh headless
// machine: the state of a program that has just started.
void ResetGameState();

// Watches the presented frames; each step runs on every present until it
// returns true, then the next one takes over.
class Director {
 public:
  using Step = std::function<bool()>;
  void Then(Step step) { steps.push_back(std::move(step)); }
  void Install();
  bool Finished() const { return next == steps.size(); }

 private:
  std::vector<Step> steps;
  size_t next = 0;
};

// A key (by its key code) pressed for ms: by default a little more than one
// frame; a quick tap may be let go before the next frame.
void Tap(int key, uint32_t ms = 70);
// A left click at (x, y), held a little more than one frame.
void ClickAt(int x, int y);
// A director's step for a test that leaves the town for a war, which is not
// every test's: true once the war's set-up task (the departure) is live; the
// game then ends as a task returning TASK_ABORT ends it, as soon as that task
// has built the war and faded it in.
bool EndAtTheDeparture();

// The live task of an id, or null.
using TaskProcPtr = int (*)(int32_t);
TaskProcPtr LiveTask(int32_t id);
// The title waits for a choice.
bool TitleShown();
// The town is shown and waits for the player.
bool TownReady();

// The first steps of a scripted new game: the title's new game, the opening,
// a trade of the town's first offer and its box closed; the last step ends
// back in the waiting town, at least ten frames after the offer was taken,
// with mark at the frame of that offer. sawShop, when given, turns true while
// the shop's box is open. The caller's steps go on in the same present.
void ThroughTheShop(Director& d, uint32_t& mark, bool* sawShop = nullptr);
// The war's briefing waits for the click that starts the fight.
bool Briefed();
// The next step: the briefing clicked away, with mark at that frame.
void IntoTheFight(Director& d, uint32_t& mark);

// Reads a whole file (a save, a recording); empty when it cannot be read.
std::vector<uint8_t> ReadGameFile(const std::string& path);
// Writes bytes as a file of the folder (a save, an options byte).
void WriteGameFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testing_support
