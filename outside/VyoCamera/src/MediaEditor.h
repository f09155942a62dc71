#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MediaInput;
class MediaOutput;

// Error answers of the cut and join.
enum class MediaEditError
{
    None = 0,
    BadRequest = 1,       // points unsorted, negative, repeated; wrong output count; an output that is an input; no files
    UnreadableInput = 2,  // an input is missing, corrupt or has no video frame
    FirstTooShort = 3,    // the first file of a join is shorter than one frame
    PointBeyondEnd = 4,   // a cut point at or beyond the end of the file
    WriteFailed = 5,      // an output could not be written
};

// Cuts recorded files at points and joins files, one request after another
// on a thread of its own. Cuts are accurate to one frame: a piece that starts
// on a key frame is copied, any other piece has its video re-encoded with the
// recording's settings. A join copies the streams when every input has the
// same codec parameters and re-encodes everything otherwise. Each request is
// answered exactly once, on the editor's thread.
class MediaEditor
{
public:
    using SplitDone = std::function<void(int error, const std::vector<QString> &outputs)>;
    using MergeDone = std::function<void(int error, const QString &dest)>;

    MediaEditor();
    ~MediaEditor();
    MediaEditor(const MediaEditor &) = delete;
    MediaEditor &operator=(const MediaEditor &) = delete;

    void split(const QString &source, const std::vector<double> &pointsMs, const std::vector<QString> &outputs,
               SplitDone done);
    void merge(const std::vector<QString> &files, const QString &dest, MergeDone done);

private:
    void run();
    void post(std::function<void()> job);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;   // guarded by m_mutex
    bool m_stopping = false;                     // guarded by m_mutex
};
