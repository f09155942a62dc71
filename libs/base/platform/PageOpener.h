#pragma once

#include <QUrl>

#include <functional>

class QObject;

// Opens a web page with the desktop's opener, xdg-open (which in a sandbox
// asks the portal), and tells whether something opened it: its exit status,
// never only its start, as xdg-open without a browser starts and then fails.
// A browser that holds xdg-open until it closes answers only then.
class PageOpener
{
public:
    using Answer = std::function<void(bool opened)>;

    // The answer comes on context's thread, and not at all once context is gone.
    static void open(const QUrl &page, QObject *context, Answer answer);
};
