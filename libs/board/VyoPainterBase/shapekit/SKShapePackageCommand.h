#pragma once

#include "SKDrawCommand.h"

#include <vector>

// What ties a figure's commands into one shape step (type 90): the group
// item and the ids of the stroke and shape-info commands, in the order they
// were sent. Its stage is the engine's mode. The ids are copied.
class SKShapePackageCommand : public SKBaseCommand
{
public:
    SKShapePackageCommand(const SKData *commandId, int stage, const SKData *shapeItemId)
        : SKBaseCommand(TypeShapePackage, stage, commandId), m_shapeItemId(shapeItemId)
    {
    }
    // Nothing for an absent id.
    void addCommandId(const SKData *id);
    int commandCount() const { return static_cast<int>(m_commandIds.size()); }
    // Null without a shape id or without any command id.
    SKData *encode() const override;

private:
    const SKData *m_shapeItemId;
    std::vector<SKData> m_commandIds;
};
