/*
 * Holds the state behind the kit: the arrival callback and a table of pens keyed by device handle,
 * with each pen's path, callbacks and raw data flags. One mutex guards all of it, and each method
 * locks it for its whole body. Callbacks are stored and handed back but not called here, so a
 * caller can run one without holding the lock.
 */
#include "DezareKit.h"

#include <cstring>

DezareKit &DezareKit::instance()
{
    static DezareKit kit;
    return kit;
}

int DezareKit::initialize(SkizzeArrivalCallback arrival)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrival = arrival;
    return 0;
}

void DezareKit::cleanup()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrival = nullptr;
    // Forgets the pens with their callbacks, so later calls for an old handle fail as for an
    // unknown pen.
    m_pens.clear();
}

bool DezareKit::running() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The arrival callback doubles as the running flag, so initializing with null counts as not
    // running.
    return m_arrival != nullptr;
}

SkizzeArrivalCallback DezareKit::arrival() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrival;
}

bool DezareKit::setRemoval(SkizzeDevice device, SkizzeRemovalCallback removal)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto pen = m_pens.find(device);
    if (pen == m_pens.end())
        return false;
    pen->second.removal = removal;
    return true;
}

bool DezareKit::setData(SkizzeDevice device, SkizzeDataCallback data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto pen = m_pens.find(device);
    if (pen == m_pens.end())
        return false;
    pen->second.data = data;
    return true;
}

bool DezareKit::path(SkizzeDevice device, char *out, int length) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto pen = m_pens.find(device);
    if (pen == m_pens.end() || !out || length <= 0)
        return false;
    // Copies at most length - 1 characters and ends the text itself, since strncpy adds no zero
    // when it cuts. With length 5, "/dev/x" becomes "/dev" and the result is still true.
    std::strncpy(out, pen->second.path.c_str(), size_t(length) - 1);
    out[length - 1] = '\0';
    return true;
}

bool DezareKit::enableRawData(SkizzeDevice device, int index, bool enable)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto pen = m_pens.find(device);
    if (pen == m_pens.end() || index < 0 || index > 2)
        return false;
    pen->second.rawData[index] = enable;
    return true;
}

bool DezareKit::rawData(SkizzeDevice device, int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto pen = m_pens.find(device);
    return pen != m_pens.end() && index >= 0 && index <= 2 && pen->second.rawData[index];
}

void DezareKit::addPen(SkizzeDevice device, const std::string &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adds the pen if it is new; for a known handle only the path changes and its callbacks stay.
    m_pens[device].path = path;
}

SkizzeRemovalCallback DezareKit::takePen(SkizzeDevice device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto pen = m_pens.find(device);
    if (pen == m_pens.end())
        return nullptr;
    // Copied before the erase destroys the entry. Lookup and removal share one lock, so two
    // threads cannot both take the same pen.
    const SkizzeRemovalCallback removal = pen->second.removal;
    m_pens.erase(pen);
    return removal;
}

SkizzeDataCallback DezareKit::dataCallback(SkizzeDevice device) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto pen = m_pens.find(device);
    return pen == m_pens.end() ? nullptr : pen->second.data;
}
