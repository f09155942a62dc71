/*
 * Maps an operation type to one of the caller's callbacks and runs it before returning.
 */
#include "AddSourceSwitch.h"

#include "studiodesk/channelmanager/SingleOperationWidget.h"

#include <QDebug>

void AddSourceSwitch::run(int operationType, const Roads &roads)
{
    // Stays null for an unknown type, so the one test below covers that as well as a callback left
    // empty. Pointing at the caller's function avoids copying it.
    const std::function<void()> *road = nullptr;
    switch (operationType) {
    case SingleOperationWidget::FromDrive:
        road = &roads.fromDrive;
        break;
    case SingleOperationWidget::FromComputer:
        road = &roads.fromComputer;
        break;
    case SingleOperationWidget::Media:
        road = &roads.media;
        break;
    case SingleOperationWidget::ShareScreen:
        road = &roads.shareScreen;
        break;
    case SingleOperationWidget::ScreenMirroring:
        road = &roads.screenMirroring;
        break;
    default:
        break;
    }
    if (!road || !*road) {
        qInfo() << "there must be something wrong";
        return;
    }
    (*road)();
}
