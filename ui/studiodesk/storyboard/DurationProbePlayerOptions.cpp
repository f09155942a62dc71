#include "DurationProbePlayerOptions.h"

QVariantHash durationProbePlayerOptions()
{
    return {{QStringLiteral("stimeout"), QStringLiteral("1000")},
            {QStringLiteral("multiple_request"), 1},
            {QStringLiteral("read_ahead_limit"), 65536}};
}
