// The two editions built from one code base differ only in these values.
#pragma once

struct Edition {
  const char* windowTitle;  // Japanese; shown through PlayerText
  const char* version;
  bool touch;
};

extern const Edition STANDARD_EDITION;
extern const Edition TOUCH_EDITION;

const Edition& CurrentEdition();
void SelectEdition(const Edition& edition);
