/*
 * Builds the open record with the caller's option; its public fields keep their header defaults
 * until assigned.
 */
#include "OperateDataOpenEdb.h"

namespace VyoPainterBase {

OperateDataOpenEdb::OperateDataOpenEdb(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeOpenEdb, params, option)
{
}

} // namespace VyoPainterBase
