#pragma once

#include <QByteArray>
#include <QList>

// What a fuzz target's LLVMFuzzerInitialize shares: under libFuzzer the
// first folder argument is the run's corpus; an empty one gets the target's
// seeds, so a run starts from inputs the code itself wrote.
namespace FuzzTarget {

void writeSeedsIfEmpty(int argc, char **argv, const QList<QByteArray> &seeds);

} // namespace FuzzTarget
