#pragma once

#include <QRunnable>

#include <functional>

namespace VyoPainterBase {

// A task for a thread pool; the pool deletes it after running it (an empty
// task throws std::bad_function_call). Runs on the pool's thread.
class VyoRunnable : public QRunnable
{
public:
    explicit VyoRunnable(std::function<void()> task);
    void run() override;

private:
    std::function<void()> m_task;
};

// A new VyoRunnable on the heap that calls the task.
VyoRunnable *createRunnable(std::function<void()> task);

} // namespace VyoPainterBase
