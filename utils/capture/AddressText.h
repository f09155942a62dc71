#pragma once

#include <QString>

// One whole address as it may be logged: its scheme and host only
// ("rtsp://user:password@cam:554/live?token=x#f" gives "rtsp://cam:554"), as
// the user part, the path, the query and the fragment may each carry a key or
// a token. A host that is no plain name or number is "[hidden]", and so is a
// text that does not begin with a scheme and "://".
QString loggableWholeAddress(const QString &address);

// Text with camera names or stream addresses as it may appear in logs: every
// address in it is shown as loggableWholeAddress shows it; everything else is
// returned as it is.
QString loggableAddress(const QString &text);

// Every address in the text without its user, password, query and fragment,
// its host and path kept: a camera's address as it may be stored.
QString addressWithoutCredentials(const QString &text);
