#pragma once

#include <QtGlobal>

// Symbols of the basic widget library that the studio and the board use.
#if defined(VYOBASICWIDGETS_LIBRARY)
#define VYOBASICWIDGETS_EXPORT Q_DECL_EXPORT
#else
#define VYOBASICWIDGETS_EXPORT Q_DECL_IMPORT
#endif
