#pragma once

#include <QString>

// What both upload rows (the "My Videos" panel's and the queue window's) know
// of their task: the state code, the progress and the status line, one model
// with a text table per look.
class UploadRowModel
{
public:
    enum class Look { Panel, Window };

    explicit UploadRowModel(Look look)
        : m_look(look)
    {
    }

    int state() const { return m_iState; }
    int progress() const { return m_iProgress; }
    void setState(int state) { m_iState = state; }
    // A value strictly between 0 and 100 makes the task uploading (true when
    // the state changed); every value is kept.
    bool setProgress(int percent);
    // A waiting task starts again from 0.
    void resetProgressIfWaiting();
    bool isFailed() const;
    QString statusText() const;

private:
    const Look m_look;
    int m_iState = 0;
    int m_iProgress = 0;
};
