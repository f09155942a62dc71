#pragma once

#include <QString>

// Qt WebEngine wants shared OpenGL contexts before the application object
// exists and, when tests run as root in a container, no sandbox and no GPU.
// Call before the application object is made (a static initialiser of the test
// file will do); environment values already set are kept. Returns true.
bool prepareWebEngineForTests();

// A folder for the engine's cache and storage (QCefManager::initCef): the
// engine writes them when the application object goes, after every test class
// and its own temporary folders, so this one is removed only after that.
QString webEngineTestFolder();
