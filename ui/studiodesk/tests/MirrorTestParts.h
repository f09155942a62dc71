#pragma once

// What the phone-mirroring tests look up in a window and in the shared tip.
#include "feedbackTipWidget.h"

#include <QString>
#include <QWidget>

namespace MirrorTestParts {

inline const QString &serverError()
{
    static const QString text = QStringLiteral("Failed to load casting server, please ");
    return text;
}

template <typename T>
T *part(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

inline bool tipShows(const QString &text)
{
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    return tip->isVisible() && tip->text().contains(text);
}

} // namespace MirrorTestParts
