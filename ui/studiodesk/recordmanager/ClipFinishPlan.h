#pragma once

#include "studiodesk/recordmanager/SegmentData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <vector>

// One kept range of one media file, with the timeline index of its segment.
struct ClipPeriod
{
    qint64 normalStart = 0;
    qint64 normalEnd = 0;
    int index = 0;
    QString finalName;   // "final<index>.mp4"
    qint64 mediaDuration = 0;
};

// A file of the finished video and the timeline index of its segment.
struct FinalPiece
{
    int index = 0;
    QString file;
};

// One cut of a media file: ascending points (ms) and one more output than points.
struct SplitRequest
{
    QString source;
    std::vector<double> points;
    std::vector<QString> outputs;
};

// How an edited timeline becomes files: which media files are cut where,
// which cut pieces (or whole files) make up the result, in which order.
class ClipFinishPlan
{
public:
    // One whole, untouched segment: the recorded file is the result as it is.
    static bool isUntouched(const SegmentList &segments);
    // The kept periods of every media file, keyed (and so ordered) by path.
    // Deleted segments keep nothing; their index still counts.
    static QMap<QString, QList<ClipPeriod>> periodsByFile(const SegmentList &segments);
    // The cut of one file into the work folder dir. Appends the file's final
    // pieces; returns false when the file needs no cut (it is used whole).
    static bool planFile(const QString &file, QList<ClipPeriod> periods, const QString &dir, SplitRequest *request,
                         QVector<FinalPiece> *finals);
    // The final pieces' files in timeline order.
    static std::vector<QString> joinOrder(QVector<FinalPiece> finals);
};
