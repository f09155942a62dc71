#pragma once

#include "LibAVFilterGraph.h"

#include <QMutex>
#include <QString>

#include <memory>

namespace QtAV {

// The options text and the graph built from it, shared by the audio and the
// video filter. Options are set from any thread; the graph lives on the
// processing thread and is rebuilt on the next frame after a change, or when
// frames change shape.
class LibAVFilterRunner
{
public:
    explicit LibAVFilterRunner(LibAVFilterGraph::Kind kind);

    // Whether the text differs from the one in force.
    bool setOptions(const QString &options);
    QString options() const;

    // The graph for frames like input, or null when frames pass unchanged
    // (no options, or options that do not build). rebuilt tells a new graph.
    LibAVFilterGraph *graphFor(const AVFrame *input, bool *rebuilt = nullptr);
    // Processing thread: the options of the graph in force, and dropping
    // that graph so the next frame builds a fresh one.
    QString graphOptions() const { return m_graphOptions; }
    void restart() { m_graph.reset(); }

private:
    const LibAVFilterGraph::Kind m_kind;
    mutable QMutex m_mutex;
    QString m_options;
    bool m_changed = false;
    // Processing thread only.
    std::unique_ptr<LibAVFilterGraph> m_graph;
    QString m_graphOptions;
    bool m_failed = false;
};

} // namespace QtAV
