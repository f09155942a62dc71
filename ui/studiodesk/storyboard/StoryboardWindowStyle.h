#pragma once

#include <QString>

// The storyboard editor's style sheet: its own parts and its rows' cells, with
// the expanded narration editor's corner radius appended last so it wins.
QString storyboardWindowStyleSheet();
