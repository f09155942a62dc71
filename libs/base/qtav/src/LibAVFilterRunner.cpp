#include "LibAVFilterRunner.h"

#include <QMutexLocker>

namespace QtAV {

LibAVFilterRunner::LibAVFilterRunner(LibAVFilterGraph::Kind kind)
    : m_kind(kind)
{
}

bool LibAVFilterRunner::setOptions(const QString &options)
{
    QMutexLocker lock(&m_mutex);
    if (options == m_options)
        return false;
    m_options = options;
    m_changed = true;
    return true;
}

QString LibAVFilterRunner::options() const
{
    QMutexLocker lock(&m_mutex);
    return m_options;
}

LibAVFilterGraph *LibAVFilterRunner::graphFor(const AVFrame *input, bool *rebuilt)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_changed) {
            m_graphOptions = m_options;
            m_graph.reset();
            m_failed = false;
            m_changed = false;
        }
    }
    if (rebuilt)
        *rebuilt = false;
    if (m_graphOptions.trimmed().isEmpty())
        return nullptr;
    if (m_graph && !m_graph->accepts(input))
        m_graph.reset();
    if (!m_graph && !m_failed) {
        m_graph = LibAVFilterGraph::create(m_kind, m_graphOptions, input);
        m_failed = !m_graph;
        if (rebuilt)
            *rebuilt = bool(m_graph);
    }
    return m_graph.get();
}

} // namespace QtAV
