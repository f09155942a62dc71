#include "DezareKitControl.h"

#include "../src/DezareKit.h"

#include <thread>

namespace DezareKitControl {

void arrive(SkizzeDevice device, const std::string &path)
{
    DezareKit &kit = DezareKit::instance();
    const SkizzeArrivalCallback arrival = kit.arrival();
    if (!arrival)
        return;
    kit.addPen(device, path);
    std::thread([&] { arrival(device); }).join();
}

void send(SkizzeDevice device, const QByteArray &record)
{
    const SkizzeDataCallback data = DezareKit::instance().dataCallback(device);
    if (!data)
        return;
    QByteArray copy = record;
    copy.resize(qMax(copy.size(), int(sizeof(_SkizzeRawData))));
    auto *raw = reinterpret_cast<_SkizzeRawData *>(copy.data());
    const unsigned long length = static_cast<unsigned long>(record.size());
    std::thread([&] { data(device, raw, length); }).join();
}

void remove(SkizzeDevice device)
{
    const SkizzeRemovalCallback removal = DezareKit::instance().takePen(device);
    if (removal)
        std::thread([&] { removal(device); }).join();
}

bool rawDataEnabled(SkizzeDevice device, int index)
{
    return DezareKit::instance().rawData(device, index);
}

}
