#pragma once

class QReadWriteLock;

// The engine's one GL lock, library-wide and not recursive. Written by the
// creation of worker surfaces and contexts, the freeing of their buffers and
// the (re)allocation of shared textures; read by GPU merges and read-backs.
// Always taken before a texture buffer's own locks.
QReadWriteLock &glShareLock();
