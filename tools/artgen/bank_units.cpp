// chr.v12 and chrH.v12: the eleven soldier figures, facing left in chr and
// right in chrH. Side shows in the tunic and shield (Korvel blue, Enemd red),
// the player's squad wears buff leather with yellow scarves (pale beside
// Enemd's red even to eyes that do not tell red from green), the player
// himself white and gold inside a pale gold rim no one else wears; captains
// carry plumes and capes, generals crowns, capes and their army's banner.
// Every figure stands centred on (40, 40).
#include <algorithm>
#include <cmath>

#include "tools/artgen/banks.h"
#include "tools/artgen/palette.h"

namespace art {
namespace {

enum class Head { HELMET, SPIKED, HOOD, CROWN };
enum class Arms { SWORD, BOW };

struct Look {
  int tunic;        // ramp of the tunic
  int tunicStep;    // its middle step
  Head head;
  int helmetRamp;
  int helmetStep;
  Arms arms;
  int shieldRamp;
  uint8_t emblem;   // colour of the cross on shield or chest, 0 for none
  int plume = 0;    // ramp of a plume, 0 for none
  int cape = 0;     // ramp of a cape, 0 for none
  int banner = 0;   // ramp of a banner, 0 for none
  bool scarf = false;
  bool chestCross = false;
  // The player's mark: his whole figure rimmed in pale gold inside the dark
  // outline. It is the lightest thing on every ground, and the hit flash,
  // which maps colours by their brightness, turns it into the lightest red.
  bool glow = false;
};

// Shades a painted region by its x position: lit from the left.
void ShadeBody(Canvas& c, const Canvas& mask, int ramp, int step, int x0, int x1) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (!mask.At(x, y)) continue;
      double t = static_cast<double>(x - x0) / std::max(1, x1 - x0);
      int s = step + (t < 0.3 ? 2 : t > 0.72 ? -2 : 0);
      c.Put(x, y, C(ramp, s));
    }
}

void Banner(Canvas& c, int ramp) {
  Line(c, 51, 8, 51, 53, C(EARTH, 8));
  Line(c, 52, 8, 52, 53, C(EARTH, 5));
  c.Put(51, 7, C(GOLD, 15));
  c.Put(52, 7, C(GOLD, 12));
  for (int y = 9; y <= 21; ++y)
    for (int x = 53; x <= 64; ++x) {
      if (x > 60 && y >= 13 && y <= 17 && x - 60 > 2 - std::abs(y - 15)) continue;  // swallowtail
      int s = 10 + ((x + y / 3) % 6 < 3 ? 1 : 0) - (y > 18 ? 2 : 0);
      c.Put(x, y, C(ramp, s));
    }
  // A gold star on the flag.
  for (int k = -2; k <= 2; ++k) {
    c.Put(57 + k, 15, C(GOLD, 14));
    c.Put(57, 15 + k, C(GOLD, 14));
  }
  c.Put(57, 15, C(GREY, 15));
}

Canvas Figure(const Look& look) {
  Canvas c(80, 80);
  if (look.banner) Banner(c, look.banner);
  if (look.cape) {
    std::vector<double> cape = {38, 34, 46, 34, 51, 53, 41, 54};
    FillPolygon(c, cape, C(look.cape, 6));
    for (int y = 38; y < 54; y += 1) c.PutOn(47 + (y - 38) / 5, y, C(look.cape, 4));
    for (int y = 36; y < 50; ++y) c.PutOn(44, y, C(look.cape, 8));
  }
  if (look.arms == Arms::BOW) {
    // Quiver on the back with fletchings showing.
    FillRect(c, 44, 31, 3, 12, C(EARTH, 6));
    FillRect(c, 44, 31, 1, 12, C(EARTH, 8));
    c.Put(44, 29, C(GREY, 15));
    c.Put(45, 28, C(GREY, 13));
    c.Put(46, 29, C(GREY, 15));
    c.Put(45, 30, C(EARTH, 10));
  }
  // Legs and boots; the front leg a little forward (the figure faces left).
  FillRect(c, 36, 47, 3, 6, C(EARTH, 4));
  FillRect(c, 41, 47, 3, 6, C(EARTH, 3));
  FillRect(c, 35, 52, 4, 3, C(EARTH, 2));
  FillRect(c, 40, 52, 4, 3, C(EARTH, 1));
  c.Put(36, 47, C(EARTH, 6));
  // Tunic.
  Canvas body(80, 80);
  std::vector<double> torso = {35, 34, 45, 34, 44.5, 44, 46.5, 48.5, 33.5, 48.5, 35.5, 44};
  FillPolygon(body, torso, 1);
  ShadeBody(c, body, look.tunic, look.tunicStep, 34, 46);
  // Chain-mail sleeves for armed soldiers, cloth for archers.
  int sleeve = look.arms == Arms::BOW ? look.tunic : STEEL;
  int sleeveStep = look.arms == Arms::BOW ? look.tunicStep - 1 : 9;
  FillRect(c, 34, 35, 2, 6, C(sleeve, sleeveStep + 2));
  FillRect(c, 44, 35, 2, 5, C(sleeve, sleeveStep - 1));
  // Belt with a buckle.
  for (int x = 35; x <= 45; ++x) c.PutOn(x, 44, C(EARTH, 3));
  c.PutOn(38, 44, C(GOLD, 13));
  if (look.chestCross) {
    for (int y = 36; y <= 42; ++y) c.PutOn(40, y, look.emblem);
    for (int x = 38; x <= 42; ++x) c.PutOn(x, 38, look.emblem);
  }
  if (look.scarf) {
    for (int x = 36; x <= 44; ++x) c.Put(x, 34, C(GOLD, 14));
    for (int x = 37; x <= 43; ++x) c.Put(x, 35, C(GOLD, 12));
    c.Put(45, 35, C(GOLD, 13));
    c.Put(46, 36, C(GOLD, 12));
    c.Put(47, 36, C(GOLD, 11));
    c.Put(46, 37, C(GOLD, 10));
  }
  // Head: the face looks left.
  FillEllipse(c, 39.5, 30.5, 3.7, 4.2, C(SKIN, 10));
  c.Put(36, 30, C(SKIN, 12));
  c.Put(37, 30, OUTLINE);  // eye
  c.Put(41, 32, C(SKIN, 8));
  c.Put(42, 31, C(SKIN, 8));
  switch (look.head) {
    case Head::HELMET:
    case Head::SPIKED:
    case Head::CROWN: {
      for (int y = 25; y <= 29; ++y)
        for (int x = 36; x <= 44; ++x) {
          double u = (x + 0.5 - 40.2) / 4.6, v = (y + 0.5 - 29.5) / 4.6;
          if (u * u + v * v <= 1.0) c.Put(x, y, C(look.helmetRamp, look.helmetStep + (x < 39 ? 2 : x > 42 ? -2 : 0)));
        }
      for (int x = 36; x <= 44; ++x) c.Put(x, 29, C(look.helmetRamp, look.helmetStep - 1));
      c.Put(37, 26, C(look.helmetRamp, look.helmetStep + 4));
      c.Put(36, 30, C(look.helmetRamp, look.helmetStep));  // nose guard
      c.Put(36, 31, C(look.helmetRamp, look.helmetStep - 1));
      FillRect(c, 43, 29, 2, 4, C(look.helmetRamp, look.helmetStep - 2));  // neck guard
      if (look.head == Head::SPIKED) {
        c.Put(40, 24, C(look.helmetRamp, look.helmetStep + 3));
        c.Put(40, 23, C(look.helmetRamp, look.helmetStep + 3));
        c.Put(40, 22, C(look.helmetRamp, look.helmetStep + 4));
      }
      if (look.head == Head::CROWN) {
        for (int x = 36; x <= 44; ++x) c.Put(x, 26, C(GOLD, x < 40 ? 15 : 12));
        for (int x : {36, 40, 44}) {
          c.Put(x, 25, C(GOLD, 14));
          c.Put(x, 24, C(GOLD, 14));
        }
        c.Put(40, 23, C(GOLD, 15));
        c.Put(40, 26, C(look.plume ? look.plume : ENEMD, 12));  // gem
      }
      break;
    }
    case Head::HOOD: {
      for (int y = 24; y <= 35; ++y)
        for (int x = 35; x <= 46; ++x) {
          double u = (x + 0.5 - 41) / 5.2, v = (y + 0.5 - 30.5) / 6.0;
          bool face = x <= 41 && y >= 28 && y <= 33 && (x - 36) * 1.0 < (y - 26) * 1.4 + 3;
          if (u * u + v * v <= 1.0 && !face && !c.At(x, y))
            c.Put(x, y, C(look.helmetRamp, look.helmetStep + (x < 39 ? 2 : x > 43 ? -2 : 0)));
          else if (u * u + v * v <= 1.0 && !face && (x > 42 || y < 28))
            c.Put(x, y, C(look.helmetRamp, look.helmetStep + (x < 39 ? 2 : x > 43 ? -2 : 0)));
        }
      c.Put(46, 35, C(look.helmetRamp, look.helmetStep - 2));
      break;
    }
  }
  if (look.plume) {
    FillEllipse(c, 43.5, 22.5, 2.6, 2.2, C(look.plume, 12));
    FillEllipse(c, 46.5, 21.5, 2.2, 1.9, C(look.plume, 11));
    FillEllipse(c, 49.0, 22.5, 1.8, 1.5, C(look.plume, 9));
    c.Put(42, 21, C(look.plume, 15));
    c.Put(43, 21, C(look.plume, 14));
    c.Put(46, 20, C(look.plume, 14));
  }
  if (look.arms == Arms::SWORD) {
    // Sword raised behind, shield in front.
    for (int k = 0; k <= 13; ++k) {
      int x = 46 + k * 5 / 13, y = 37 - k;
      c.Put(x, y, C(STEEL, 15));
      c.Put(x + 1, y, C(STEEL, 11));
    }
    FillRect(c, 44, 37, 5, 1, C(GOLD, 11));
    c.Put(46, 38, C(EARTH, 5));
    c.Put(45, 38, C(SKIN, 9));
    c.Put(46, 39, C(SKIN, 8));
    Canvas shield(80, 80);
    FillEllipse(shield, 35.0, 41.0, 4.4, 6.0, 1);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        if (!shield.At(x, y)) continue;
        bool rim = !shield.At(x - 1, y) || !shield.At(x + 1, y) || !shield.At(x, y - 1) || !shield.At(x, y + 1);
        int s = 10 + (x < 34 ? 2 : x > 36 ? -1 : 0);
        c.Put(x, y, rim ? (look.banner || look.plume ? C(GOLD, 12) : C(STEEL, 9)) : C(look.shieldRamp, s));
      }
    if (look.emblem && !look.chestCross) {
      for (int y = 37; y <= 45; ++y) c.PutOn(35, y, look.emblem);
      for (int x = 32; x <= 38; ++x) c.PutOn(x, 40, look.emblem);
    } else {
      c.Put(35, 40, C(GOLD, 14));
      c.Put(35, 41, C(GOLD, 11));
    }
  } else {
    // The bow in front: a curved stave and its string.
    for (int y = 25; y <= 50; ++y) {
      double t = (y - 37.5) / 12.5;
      int x = static_cast<int>(std::lround(32.5 - 3.6 * (1 - t * t)));
      c.Put(x, y, C(EARTH, 10));
      c.Put(x + 1, y, C(EARTH, 7));
    }
    for (int y = 26; y <= 49; ++y) c.Put(33, y, C(GREY, 12));
    c.Put(30, 37, C(SKIN, 10));
    c.Put(31, 37, C(SKIN, 9));
    c.Put(30, 38, C(SKIN, 8));
    // An arrow nocked.
    for (int x = 26; x <= 38; ++x) c.Put(x, 36, C(EARTH, 11));
    c.Put(25, 36, C(STEEL, 14));
    c.Put(26, 35, C(STEEL, 12));
    c.Put(26, 37, C(STEEL, 12));
  }
  if (look.glow) Outline(c, C(GOLD, 15), true);
  Outline(c, OUTLINE, false);
  return c;
}

Look Korvel(Arms arms) {
  Look l{KORVEL, 9, arms == Arms::BOW ? Head::HOOD : Head::HELMET, arms == Arms::BOW ? KORVEL : STEEL,
         arms == Arms::BOW ? 8 : 11, arms, KORVEL, C(GREY, 15)};
  return l;
}

Look Enemd(Arms arms) {
  Look l{ENEMD, 8, arms == Arms::BOW ? Head::HOOD : Head::SPIKED, arms == Arms::BOW ? ENEMD : STEEL,
         arms == Arms::BOW ? 6 : 7, arms, ENEMD, OUTLINE};
  return l;
}

Look Mercenary(Arms arms) {
  Look l{SAND, 10, arms == Arms::BOW ? Head::HOOD : Head::HELMET, arms == Arms::BOW ? SAND : STEEL,
         arms == Arms::BOW ? 8 : 11, arms, KORVEL, C(GOLD, 14)};
  l.scarf = true;
  return l;
}

}  // namespace

Bank PaintChr(bool facingRight) {
  std::vector<Look> looks;
  Look player{GREY, 13, Head::CROWN, GOLD, 11, Arms::SWORD, KORVEL, C(KORVEL, 9)};
  player.plume = KORVEL;
  player.cape = KORVEL;
  player.chestCross = true;
  player.glow = true;
  looks.push_back(player);                     // 0 the player
  looks.push_back(Mercenary(Arms::SWORD));     // 1 soldier mercenary
  looks.push_back(Mercenary(Arms::BOW));       // 2 archer mercenary
  looks.push_back(Korvel(Arms::SWORD));        // 3 Korvel soldier
  looks.push_back(Korvel(Arms::BOW));          // 4 Korvel archer
  Look kc = Korvel(Arms::SWORD);               // 5 Korvel captain
  kc.plume = KORVEL;
  kc.cape = KORVEL;
  kc.helmetStep = 12;
  looks.push_back(kc);
  Look kg = Korvel(Arms::SWORD);               // 6 Korvel general
  kg.head = Head::CROWN;
  kg.helmetRamp = GOLD;
  kg.plume = GREY;
  kg.cape = KORVEL;
  kg.banner = KORVEL;
  looks.push_back(kg);
  looks.push_back(Enemd(Arms::SWORD));         // 7 Enemd soldier
  looks.push_back(Enemd(Arms::BOW));           // 8 Enemd archer
  Look ec = Enemd(Arms::SWORD);                // 9 Enemd captain
  ec.plume = ENEMD;
  ec.cape = ENEMD;
  looks.push_back(ec);
  Look eg = Enemd(Arms::SWORD);                // 10 Enemd general
  eg.head = Head::CROWN;
  eg.helmetRamp = STEEL;
  eg.helmetStep = 6;
  eg.tunic = STEEL;
  eg.tunicStep = 5;
  eg.plume = ENEMD;
  eg.cape = ENEMD;
  eg.banner = ENEMD;
  looks.push_back(eg);

  Bank b{facingRight ? "chrH" : "chr", {}};
  for (const Look& l : looks) {
    Canvas f = Figure(l);
    b.frames.push_back(facingRight ? Mirror(f) : f);
  }
  return b;
}

}  // namespace art
