// Fuzzes the controls file's reader: any text gives a table in which no two
// actions share an input where both act, every refused line is one of the
// text's, and what the table is written as reads back as the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/key_bindings.h"
#include "player/controls_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ControlsReading reading = ParseControls(text);
  for (int a = 0; a < ACTION_COUNT; ++a) {
    const ActionBinding& b = reading.bindings[a];
    for (uint8_t key : b.keys)
      if (key != KC_NONE && KeyRefusal(reading.bindings, a, key) != BIND_OK) std::abort();
    if (b.pad != 0 && PadRefusal(reading.bindings, a, b.pad) != BIND_OK) std::abort();
  }
  int last = 0;
  for (const ControlsLine& line : reading.refused) {
    if (line.number <= last || text.find(line.text) == std::string::npos) std::abort();
    last = line.number;
  }
  ControlsReading again = ParseControls(FormatControls(reading.bindings, reading.refused));
  if (!(again.bindings == reading.bindings) || !again.refused.empty()) std::abort();
  return 0;
}
