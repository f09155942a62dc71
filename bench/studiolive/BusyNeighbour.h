#pragma once

#include <QProcess>

// Another program that wants a whole core all the while it runs, as a
// browser or a meeting program beside the studio: a shell spinning on the
// cores this process runs on, until it goes.
class BusyNeighbour
{
public:
    BusyNeighbour();
    ~BusyNeighbour();
    BusyNeighbour(const BusyNeighbour &) = delete;
    BusyNeighbour &operator=(const BusyNeighbour &) = delete;

    bool started();

private:
    QProcess m_loop;
};
