// The title screen (new game, continue, quit, the credit lines) and the
// opening picture that leads a new game into the town.
#pragma once
#include <cstdint>

enum : uint16_t { TITLE_NEW_GAME = 1, TITLE_CONTINUE = 2, TITLE_QUIT = 3 };
enum : uint8_t { OPENING_FADE_IN = 0, OPENING_WAIT = 1, OPENING_FADE_OUT = 2 };

extern uint8_t OpeningState;

struct CreditLine {
  int x, y;
  const char* text;
};
enum : int { CREDIT_LINES = 4 };
// Three staff lines, then the maker line.
extern const CreditLine TitleCredits[CREDIT_LINES];

int TitleEnter(int32_t counter);
int TitleDisplay(int32_t counter);
int TitleControl(int32_t counter);
int Opening(int32_t counter);
