/*
 * Pairs a homework grade with the homework paint mode, which the constructor always passes to
 * BoardToolBase.
 */
#pragma once

#include "BoardToolBase.h"

class BoardToolHomework : public BoardToolBase
{
public:
    explicit BoardToolHomework(HomeworkGrade type = HomeworkGradeDefault);
    ~BoardToolHomework() override;

    HomeworkGrade getTaskType() const { return m_taskType; }

    /* Only the grade is compared; the base part takes no part in the result. */
    bool operator==(const BoardToolHomework &other) const { return m_taskType == other.m_taskType; }

private:
    HomeworkGrade m_taskType;
};
