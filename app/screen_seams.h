// The shell is the one place that knows every screen: it joins the screens
// that hand over to a higher floor (the town to the war, the war frame to its
// briefing and its end).
#pragma once

void InstallScreenSeams();
