#pragma once

#include "studiodesk/recordmanager/SegmentData.h"

#include <QString>
#include <QStringList>

// The arithmetic of a timeline's piece list: finding, replacing, removing
// and swapping pieces, user times, and what a split or a step may do. The
// wave pictures of pieces that leave the list are collected, once each, for
// the timeline to delete with the rest. Plain functions.
class ClipPieces
{
public:
    // The first piece whose id is id exactly; -1 for none.
    static int indexOf(const SegmentList &pieces, const QString &id);
    // A split at time: at least 50 ms inside the kept range, then put on the
    // 100 ms grid. Otherwise false, with time at the kept end it is too
    // close to.
    static bool checkSplit(const SegmentData &piece, qint64 &time);
    // An index out of range does nothing.
    static void removeAt(SegmentList &pieces, QStringList &removedPics, int index);
    static bool swap(SegmentList &pieces, int first, int second);
    // The pictures of leaving's pieces that are not in staying.
    static void collectLeaving(const SegmentList &leaving, const SegmentList &staying, QStringList &removedPics);
    // Deletes the pieces' wave pictures and those collected.
    static void deleteWavePictures(const SegmentList &pieces, const QStringList &removedPics);

    static int validCount(const SegmentList &pieces);
    static qint64 firstValidStart(const SegmentList &pieces);
    // The sum of the extents.
    static qint64 totalExtent(const SegmentList &pieces);
    // The user time of a media time in the piece at index.
    static qint64 userTime(const SegmentList &pieces, int index, qint64 time);
    // A user time as a piece and a media time; false at or past the end of
    // the kept lengths.
    static bool userTimeToClipTime(const SegmentList &pieces, qint64 &time, QString &id);
    // Every piece before (after) index is deleted, which includes none.
    static bool allDeletedBefore(const SegmentList &pieces, int index);
    static bool allDeletedAfter(const SegmentList &pieces, int index);
    // The next piece plays on in the same file right from the piece's kept
    // end: its kept end.
    static bool joinedNextEnd(const SegmentList &pieces, int index, qint64 &end);

    // What a 500 ms step from position within the piece does.
    enum class Step {
        Stay,
        To,      // to the time given
        Across,  // on to the next (previous) playable piece
    };
    static Step forward(const SegmentData &piece, qint64 position, bool lastPlayable, qint64 &to);
    static Step backward(const SegmentData &piece, qint64 position, bool firstPlayable, qint64 &to);
};
