/*
 * Works on a timeline's piece list, which the caller owns and passes in: it edits the order,
 * converts between time on the kept timeline and time inside a piece, and decides where a step of
 * the play position leads. Waveform pictures of pieces that leave are only noted in removedPics;
 * the files stay on disk until deleteWavePictures() runs, so a piece brought back before then
 * still has its picture.
 */
#include "ClipPieces.h"

#include "studiodesk/recordmanager/VideoSegmentItem.h"

#include <QDebug>
#include <QFile>

namespace {

const qint64 kStep = 500;
const qint64 kSplitDistance = 50;

} // namespace

int ClipPieces::indexOf(const SegmentList &pieces, const QString &id)
{
    for (int i = 0; i < pieces.size(); ++i) {
        if (pieces.at(i).id == id)
            return i;
    }
    return -1;
}

bool ClipPieces::checkSplit(const SegmentData &piece, qint64 &time)
{
    // The order test comes first, so span() is only asked about a time inside the piece. With a
    // start of 1000, 1049 is refused and set back to 1000, while 1050 passes.
    if (time < piece.normalStart || SegmentData::span(piece.normalStart, time) < kSplitDistance) {
        qInfo() << "the split position" << time << "is too near the head of the piece";
        time = piece.normalStart;
        return false;
    }
    if (time > piece.normalEnd || SegmentData::span(time, piece.normalEnd) < kSplitDistance) {
        qInfo() << "the split position" << time << "is too near the tail of the piece";
        time = piece.normalEnd;
        return false;
    }
    // Only an accepted time is adjusted; a refused one has been set to the nearer end of the
    // piece.
    VideoSegmentItem::adjustTime(time);
    return true;
}

void ClipPieces::removeAt(SegmentList &pieces, QStringList &removedPics, int index)
{
    if (index < 0 || index >= pieces.size())
        return;
    // Noted before the removal, because the path goes with the piece.
    const QString wavePic = pieces.at(index).wavePic;
    if (!wavePic.isEmpty() && !removedPics.contains(wavePic))
        removedPics.append(wavePic);
    pieces.removeAt(index);
}

bool ClipPieces::swap(SegmentList &pieces, int first, int second)
{
    const int count = pieces.size();
    if (first < 0 || first >= count || second < 0 || second >= count)
        return false;
    pieces.swapItemsAt(first, second);
    return true;
}

void ClipPieces::collectLeaving(const SegmentList &leaving, const SegmentList &staying, QStringList &removedPics)
{
    // Pieces can share a picture, so one that a staying piece still shows must not be listed. If
    // a.png leaves twice and b.png also stays, only a.png is added, once.
    QStringList stayingPics;
    for (const SegmentData &piece : staying)
        stayingPics.append(piece.wavePic);
    for (const SegmentData &piece : leaving) {
        if (!piece.wavePic.isEmpty() && !stayingPics.contains(piece.wavePic) && !removedPics.contains(piece.wavePic))
            removedPics.append(piece.wavePic);
    }
}

void ClipPieces::deleteWavePictures(const SegmentList &pieces, const QStringList &removedPics)
{
    QStringList pictures;
    for (const SegmentData &piece : pieces)
        pictures.append(piece.wavePic);
    // Pictures of the pieces still in the list go too, so this is for giving up the whole
    // timeline. A path listed twice does no harm, as the second pass finds no file.
    pictures.append(removedPics);
    for (const QString &path : qAsConst(pictures)) {
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    }
}

int ClipPieces::validCount(const SegmentList &pieces)
{
    int count = 0;
    for (const SegmentData &piece : pieces)
        count += piece.isDeleted() ? 0 : 1;
    return count;
}

qint64 ClipPieces::firstValidStart(const SegmentList &pieces)
{
    for (const SegmentData &piece : pieces) {
        if (!piece.isDeleted())
            return piece.normalStart;
    }
    // The same value as for a piece that starts at 0, so the result alone does not tell that
    // nothing is left.
    return 0;
}

qint64 ClipPieces::totalExtent(const SegmentList &pieces)
{
    qint64 total = 0;
    for (const SegmentData &piece : pieces)
        total = SegmentData::sum(total, piece.extentLength());
    return total;
}

qint64 ClipPieces::userTime(const SegmentList &pieces, int index, qint64 time)
{
    // Needs a valid index. With 3000 kept before a piece that starts at 5000, clip time 5200
    // becomes 3000 + 200 = 3200.
    return SegmentData::sum(keptLengthBefore(pieces, index), SegmentData::span(pieces.at(index).normalStart, time));
}

bool ClipPieces::userTimeToClipTime(const SegmentList &pieces, qint64 &time, QString &id)
{
    // A copy is counted down, so time and id stay untouched when the position lies past the last
    // kept piece.
    qint64 remaining = time;
    for (const SegmentData &piece : pieces) {
        const qint64 kept = piece.keptLength();
        // Strictly less, so a position on a border belongs to the next piece. With a first kept
        // length of 3000, 3200 leaves 200, which in a piece starting at 5000 gives 5200.
        if (remaining < kept) {
            id = piece.id;
            time = SegmentData::sum(remaining, piece.normalStart);
            return true;
        }
        remaining = SegmentData::span(kept, remaining);
    }
    return false;
}

bool ClipPieces::allDeletedBefore(const SegmentList &pieces, int index)
{
    for (int i = 0; i < index && i < pieces.size(); ++i) {
        if (!pieces.at(i).isDeleted())
            return false;
    }
    // Also true when no piece comes before the index, as for index 0.
    return true;
}

bool ClipPieces::allDeletedAfter(const SegmentList &pieces, int index)
{
    for (int i = index + 1; i < pieces.size(); ++i) {
        if (!pieces.at(i).isDeleted())
            return false;
    }
    return true;
}

bool ClipPieces::joinedNextEnd(const SegmentList &pieces, int index, qint64 &end)
{
    if (index < 0 || index + 1 >= pieces.size())
        return false;
    const SegmentData &current = pieces.at(index);
    const SegmentData &next = pieces.at(index + 1);
    // The neighbour continues the picture only in the same file and without a gap: 0 to 4000
    // followed by 4000 to 9000 gives 9000, but a start at 4500 gives false and leaves end as it
    // was.
    if (current.mediaFile != next.mediaFile || next.normalStart != current.normalEnd)
        return false;
    end = next.normalEnd;
    return true;
}

ClipPieces::Step ClipPieces::forward(const SegmentData &piece, qint64 position, bool lastPlayable, qint64 &to)
{
    // The step is cut off at the piece's end: from 8700 in a piece ending at 9000 it goes to 9000,
    // not 9200. The next step starts on the end and answers Across, or Stay in the last playable
    // piece.
    to = qMin(SegmentData::sum(position, kStep), piece.normalEnd);
    if (lastPlayable)
        return position >= piece.normalEnd ? Step::Stay : Step::To;
    return position == piece.normalEnd ? Step::Across : Step::To;
}

ClipPieces::Step ClipPieces::backward(const SegmentData &piece, qint64 position, bool firstPlayable, qint64 &to)
{
    to = qMax(SegmentData::sum(position, -kStep), piece.normalStart);
    // In the first playable piece there is nothing to cross to, so its start, or a deleted piece,
    // means Stay.
    if (firstPlayable)
        return position != piece.normalStart && !piece.isDeleted() ? Step::To : Step::Stay;
    return position == piece.normalStart ? Step::Across : Step::To;
}
