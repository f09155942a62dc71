#pragma once

#include <QString>

// Text with camera names or stream addresses as it may appear in logs: every
// address such as "rtsp://user:password@host/path?token=x" in it keeps its
// scheme, host and path only, losing user, password, query and fragment;
// everything else is returned as it is.
QString loggableAddress(const QString &text);
