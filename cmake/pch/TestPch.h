// Precompiled for every test program: the product's set and Qt Test, whose
// module header pulls in all of Qt Core.
#pragma once

#include "ProductPch.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
