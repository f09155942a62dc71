#pragma once

#include <QMetaType>
#include <QString>

// Names one segment of one automatic-recording run. Every request and every
// answer of a run carries one; an answer whose token is not the current one
// belongs to an earlier run or segment and is ignored.
struct CurrentSceneAutoRecordToken
{
    QString runId;
    qint64 generation = 0;
    int segmentIndex = -1;
};

inline bool operator==(const CurrentSceneAutoRecordToken &left, const CurrentSceneAutoRecordToken &right)
{
    return left.runId == right.runId && left.generation == right.generation
        && left.segmentIndex == right.segmentIndex;
}

inline bool operator!=(const CurrentSceneAutoRecordToken &left, const CurrentSceneAutoRecordToken &right)
{
    return !(left == right);
}

Q_DECLARE_METATYPE(CurrentSceneAutoRecordToken)
