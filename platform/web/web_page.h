// What the page around the game tells it (page/korvel_page.js calls the
// exports of web_page.cpp): the page held still (hidden, or a phone held
// upright), the page being left, and its own buttons for the war's commands.
#pragma once
#include <SDL.h>

namespace plat {
// True when the page holds the game still: SDL's own word that the window
// has the focus again is kept back until the page lets go.
bool PageTakesWindowEvent(const SDL_Event& e);
// True while the page holds the game still: a window opened then is not the
// active one yet.
bool PageHoldsGame();
// True once after the page told the game something since this was last
// asked: like an event SDL queued meanwhile, it ends a wait before it starts
// (a page being closed has no later turn to deliver it).
bool TakePageNews();
}  // namespace plat
