#pragma once

#include <QColor>
#include <QString>

// A figure file of the project's own format: a small JSON object naming the
// figure and its colours ("format": "ocuvi-figure", "version": 1). Only read,
// never run.
struct FigureModel
{
    static constexpr qint64 kMaxFileBytes = 64 * 1024;

    QString name;
    QColor skin;
    QColor hair;
    QColor eyes;
    QColor mouth;
    QColor body;

    // False with the reason in *why for a file that is missing, too large,
    // not JSON, of another format or version, or lacks a colour.
    static bool load(const QString &path, FigureModel &model, QString *why);
};
