/*
 * Keeps two bounded stacks of whole piece lists. undo() and redo() each take the newest snapshot
 * off one stack and push the list in use onto the other, so steps can be walked both ways until an
 * edit empties the redo stack.
 */
#include "ClipHistory.h"

void ClipHistory::recordEdit(const SegmentList &before)
{
    m_redoList.clear();
    push(m_undoList, before);
}

void ClipHistory::addRecordedPiece(const SegmentData &piece)
{
    m_redoList.clear();
    for (SegmentList &snapshot : m_undoList)
        snapshot.append(piece);
}

SegmentList ClipHistory::undo(const SegmentList &current)
{
    // takeLast() needs an element, so undoCount() must be above 0.
    const SegmentList restored = m_undoList.takeLast();
    push(m_redoList, current);
    return restored;
}

SegmentList ClipHistory::redo(const SegmentList &current)
{
    const SegmentList restored = m_redoList.takeLast();
    push(m_undoList, current);
    return restored;
}

void ClipHistory::clear()
{
    m_undoList.clear();
    m_redoList.clear();
}

void ClipHistory::push(QList<SegmentList> &history, const SegmentList &snapshot)
{
    history.append(snapshot);
    if (history.size() > kMaxSteps)
        history.removeFirst();
}
