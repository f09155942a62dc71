/*
 * Builds the homework tool value, handing its fixed paint mode to the base.
 */
#include "BoardToolHomework.h"

BoardToolHomework::BoardToolHomework(HomeworkGrade type)
    : BoardToolBase(Board::PaintModeHomework)
    , m_taskType(type)
{
}

BoardToolHomework::~BoardToolHomework() = default;
