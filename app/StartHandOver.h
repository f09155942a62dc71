#pragma once

#include <QStringList>

struct StartParameters;

// The last steps before the event loop: the global style sheet, then the
// start report and the hand-over of the start parameters to the facade.
// Without a style sheet no sign-in starts.
class StartHandOver
{
public:
    // The program's own sheet, then the common widget library's three.
    static QStringList globalStyleSheets();

    // Loads the sheets into one and applies it; false when it came out empty.
    static bool loadGlobalStyleSheet(const QStringList &sheets);

    // True when the sign-in was started.
    static bool startLogin(const QStringList &sheets, const StartParameters &parameters);
};
