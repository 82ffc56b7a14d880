// The standard and touch editions.
#include "services/edition.h"

#include "services/language.h"

const Edition STANDARD_EDITION = {PlayerTextMark("KORVEL (コルヴェル)"), "1.50", false};
const Edition TOUCH_EDITION = {PlayerTextMark("KORVEL (コルヴェル) - タッチ操作対応版 -"), "1.50TC", true};

namespace {
// Starts on the standard edition; SelectEdition stores the address, so the edition passed must
// outlive every later CurrentEdition call.
const Edition* current = &STANDARD_EDITION;
}

const Edition& CurrentEdition() { return *current; }
void SelectEdition(const Edition& edition) { current = &edition; }
