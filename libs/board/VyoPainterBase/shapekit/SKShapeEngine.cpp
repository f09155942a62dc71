#include "SKShapeEngine.h"

SKShapeEngine::SKShapeEngine(int engineId)
    : m_engineId(engineId)
{
}

void SKShapeEngine::setContentSize(double width, double height)
{
    m_contentWidth = width;
    m_contentHeight = height;
}
