#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <limits>

// One recorded piece as clip editing sees it. Times are milliseconds inside
// the piece's media file ("media time").
struct SegmentData
{
    enum State {
        Whole = 0,     // the kept range equals the extent
        Trimmed = 1,   // the head or the tail has been cut
        Deleted = 2,
    };

    QString id;
    QString mediaFile;
    qint64 duration = 0;
    int state = Whole;
    qint64 start = 0;
    qint64 end = 0;
    qint64 normalStart = 0;
    qint64 normalEnd = 0;
    QString wavePic;

    // The width the piece takes on a timeline; 0 when end is not after start.
    qint64 extentLength() const { return end > start ? span(start, end) : 0; }
    // The piece's share of the edited video.
    qint64 keptLength() const { return state == Deleted ? 0 : span(normalStart, normalEnd); }
    bool isDeleted() const { return state == Deleted; }

    // to - from, held at the 64-bit limits rather than wrapping.
    static qint64 span(qint64 from, qint64 to)
    {
        qint64 result = 0;
        if (__builtin_sub_overflow(to, from, &result))
            return to > from ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        return result;
    }

    // a + b, held at the 64-bit limits.
    static qint64 sum(qint64 a, qint64 b)
    {
        qint64 result = 0;
        if (__builtin_add_overflow(a, b, &result))
            return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        return result;
    }

    // A freshly recorded piece: whole, kept from 0 to its length.
    static SegmentData recorded(const QString &id, const QString &mediaFile, qint64 duration,
                                const QString &wavePic)
    {
        SegmentData piece;
        piece.id = id;
        piece.mediaFile = mediaFile;
        piece.duration = duration;
        piece.end = duration;
        piece.normalEnd = duration;
        piece.wavePic = wavePic;
        return piece;
    }
};

using SegmentList = QList<SegmentData>;

// User time: the position on the edited video, the kept lengths of the pieces
// before index plus the media time past the piece's kept start.
inline qint64 keptLengthBefore(const SegmentList &pieces, int index)
{
    qint64 sum = 0;
    for (int i = 0; i < index && i < pieces.size(); ++i)
        sum = SegmentData::sum(sum, pieces.at(i).keptLength());
    return sum;
}
