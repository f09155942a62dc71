#pragma once

#include "CpuBasicPass.h"
#include "PassThroughCrop.h"

#include <QMutex>

#include <atomic>
#include <optional>

class ChannelBackground;
class ChannelFilterTable;

// Whether the studio's calls hand a channel's pictures straight to the scene,
// and what the chain at its present filters does in place of a GL pass.
// Hand-over holds while the grant is the epoch + 1: the loop grants it for
// the epoch it read before the chain ran, and every change that may make the
// chain draw moves the epoch on. Any thread, unless stated.
class ChannelPassThrough
{
public:
    bool holds() const { return m_granted == m_epoch + 1; }
    // Always moves the epoch on, so a grant the loop is about to make for the
    // old one does not hold; true when it held until now.
    bool end();
    quint32 epoch() const { return m_epoch; }
    // From here the caller hands pictures over with this crop, unless
    // something moved the epoch on since the loop read it.
    void grant(quint32 epoch, const PassThroughCrop &crop);
    PassThroughCrop crop() const;

    // Channel thread: the crop, when the chain at its present filters leaves
    // pictures as they are.
    static std::optional<PassThroughCrop> chainPassOf(const ChannelFilterTable &filters,
                                                      const ChannelBackground &background);
    // Channel thread: the basic pass on the CPU, when it changes only colour,
    // opacity, zoom, mirroring and the round camera and nothing else draws.
    static std::optional<CpuBasicPass> cpuPassOf(const ChannelFilterTable &filters,
                                                 const ChannelBackground &background, bool inScene);

private:
    static bool onlyBasicPass(const ChannelFilterTable &filters, const ChannelBackground &background);

    std::atomic<quint32> m_epoch{0};
    std::atomic<quint32> m_granted{0};
    mutable QMutex m_cropMutex;
    PassThroughCrop m_crop;
};
