#include "BenchRatio.h"

namespace BenchRatio {

QVector<Pair> &pairs()
{
    static QVector<Pair> list;
    return list;
}

void registerPair(const QString &label, const QString &subject, const QString &reference)
{
    pairs().append({label, subject, reference});
}

bool shortMode()
{
    return qEnvironmentVariableIntValue("OCUVI_BENCH_SHORT") != 0;
}

namespace {

ApplicationFactory &factorySlot()
{
    static ApplicationFactory factory = nullptr;
    return factory;
}

}

void setApplicationFactory(ApplicationFactory factory)
{
    factorySlot() = factory;
}

ApplicationFactory applicationFactory()
{
    return factorySlot();
}

}
