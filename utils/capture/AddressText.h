#pragma once

#include <QString>

// Text with camera names or stream addresses as it may appear in logs: every
// address such as "rtsp://user:password@host/path" in it loses its user and
// password; everything else is returned as it is.
QString loggableAddress(const QString &text);
