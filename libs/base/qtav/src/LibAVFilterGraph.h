#pragma once

#include <QString>

#include <memory>

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace QtAV {

// An FFmpeg filter graph "source -> options -> sink" for frames shaped like the first one.
class LibAVFilterGraph
{
public:
    enum Kind { Audio, Video };

    ~LibAVFilterGraph();

    // nullptr (and a log line) when options do not parse or do not fit the frame.
    static std::unique_ptr<LibAVFilterGraph> create(Kind kind, const QString &options, const AVFrame *frame);

    // Whether frames like this one can go into the graph without rebuilding it.
    bool accepts(const AVFrame *frame) const;
    bool push(const AVFrame *frame);
    // The next filtered frame into out; false when the graph has none yet.
    bool pull(AVFrame *out);
    // Seconds per unit of pulled frames' pts.
    double outputTimeBase() const;

private:
    LibAVFilterGraph(Kind kind, const AVFrame *frame);
    bool build(const QString &options, const AVFrame *frame);

    Kind m_kind;
    AVFilterGraph *m_graph = nullptr;
    AVFilterContext *m_source = nullptr;
    AVFilterContext *m_sink = nullptr;
    int m_format = -1;
    int m_width = 0;
    int m_height = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
};

} // namespace QtAV
