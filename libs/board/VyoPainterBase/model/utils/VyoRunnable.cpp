/*
 * Moves a callable into a heap task, so whatever it captured lives as long as the task.
 */
#include "VyoRunnable.h"

#include <utility>

namespace VyoPainterBase {

VyoRunnable::VyoRunnable(std::function<void()> task)
    : m_task(std::move(task))
{
}

void VyoRunnable::run()
{
    m_task();
}

VyoRunnable *createRunnable(std::function<void()> task)
{
    return new VyoRunnable(std::move(task));
}

} // namespace VyoPainterBase
