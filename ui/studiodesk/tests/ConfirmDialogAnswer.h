#pragma once

#include "VyoConfirmDialog.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTimer>

// Answers the next confirmation box once its exec() runs; the texts it
// showed go to shown.
inline void answerConfirmDialog(bool confirm, QString *shown = nullptr)
{
    QTimer::singleShot(0, [=] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<VyoConfirmDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (shown) {
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    *shown += label->text() + QLatin1Char('\n');
            }
            confirm ? dialog->accept() : dialog->reject();
            return;
        }
    });
}
