/*
 * Only hands the parent to QObject; subclasses carry out the requests.
 */
#include "CurrentSceneTtsGateway.h"

CurrentSceneTtsGateway::CurrentSceneTtsGateway(QObject *parent)
    : QObject(parent)
{
}
