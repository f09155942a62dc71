#pragma once

#include <functional>

// What a row of the add-source menus opens, by its operation type
// (SingleOperationWidget): the drive's picker, the computer's file dialog,
// the media library, the share window or the mirroring window. A widget
// gives the roads it has; a type it has no road for, or no row at all, is
// logged and does nothing.
class AddSourceSwitch
{
public:
    struct Roads
    {
        std::function<void()> fromDrive;
        std::function<void()> fromComputer;
        std::function<void()> media;
        std::function<void()> shareScreen;
        std::function<void()> screenMirroring;
    };

    static void run(int operationType, const Roads &roads);
};
