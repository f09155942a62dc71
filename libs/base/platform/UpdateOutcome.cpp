/*
 * Passes a failed update on through an environment variable whose mere presence counts;
 * failedThisRun() does not look at its value.
 */
#include "UpdateOutcome.h"

#include <QProcessEnvironment>

namespace {

const char kVariable[] = "OCUVI_UPDATE_FAILED";

} // namespace

void UpdateOutcome::markFailed(QProcessEnvironment *environment)
{
    environment->insert(QLatin1String(kVariable), QStringLiteral("1"));
}

bool UpdateOutcome::failedThisRun()
{
    return qEnvironmentVariableIsSet(kVariable);
}
