#pragma once

#include <QLoggingCategory>

// Debug lines of the layer; the debug option of init switches them on.
QLoggingCategory &lcEventReport();
