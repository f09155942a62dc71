#pragma once

#include "studiodesk/recordmanager/SegmentData.h"

#include <QList>

// The undo and redo snapshots of a timeline's piece list, newest last, each
// list holding at most kMaxSteps.
class ClipHistory
{
public:
    static const int kMaxSteps = 20;

    // An edit: the list as it was goes onto the undo list, and redo is gone.
    void recordEdit(const SegmentList &before);
    // A piece recorded meanwhile: redo is gone and no undo takes the piece away.
    void addRecordedPiece(const SegmentData &piece);
    // The newest undo (redo) snapshot, taken off; current goes onto the other list.
    SegmentList undo(const SegmentList &current);
    SegmentList redo(const SegmentList &current);
    int undoCount() const { return m_undoList.size(); }
    int redoCount() const { return m_redoList.size(); }
    void clear();

private:
    static void push(QList<SegmentList> &history, const SegmentList &snapshot);

    QList<SegmentList> m_undoList;
    QList<SegmentList> m_redoList;
};
