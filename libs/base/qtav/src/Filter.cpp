#include <QtAV/Filter.h>

namespace QtAV {

Filter::Filter(QObject *parent)
    : QObject(parent)
{
}

void Filter::setEnabled(bool enabled)
{
    if (m_enabled.exchange(enabled) != enabled)
        emit enabledChanged(enabled);
}

} // namespace QtAV
