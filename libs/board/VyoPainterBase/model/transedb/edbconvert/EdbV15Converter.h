#pragma once

#include <QByteArray>

// Turns a version-15 board (magic "edb", 50 pages) into a version-30 board
// in memory: strokes with their points as stored fractions, texts and
// pictures at their head's position; other kinds are left out. Empty for
// anything else, and for a board read only in part (a block shorter than
// its point count, an item past the end, more items or points than a board
// opens). Any thread.
class EdbV15Converter
{
public:
    static QByteArray convert(const QByteArray &file);
};
