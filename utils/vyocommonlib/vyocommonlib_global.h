#pragma once

#include <QtGlobal>

// Symbols of the common widget library that other modules may use.
#if defined(VYOCOMMONLIB_LIBRARY)
#define VYOCOMMONLIB_EXPORT Q_DECL_EXPORT
#else
#define VYOCOMMONLIB_EXPORT Q_DECL_IMPORT
#endif
