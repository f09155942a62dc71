/*
 * Turns a figure file into a model by checks in a fixed order: open, size, JSON syntax, format and
 * version, then the colours. The first check that fails writes its reason and ends the load.
 */
#include "FigureModel.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

bool FigureModel::load(const QString &path, FigureModel &model, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        *why = QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes);
        return false;
    }
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(file.read(kMaxFileBytes), &error).object();
    if (error.error != QJsonParseError::NoError) {
        *why = error.errorString();
        return false;
    }
    // A missing or mistyped value reads as an empty string or 0, and JSON that is no object reads
    // as an empty one, so all of these are refused here too.
    if (object.value(QStringLiteral("format")).toString() != QLatin1String("ocuvi-figure")
        || object.value(QStringLiteral("version")).toInt() != 1) {
        *why = QStringLiteral("not an ocuvi-figure file of version 1");
        return false;
    }
    // Pairs each JSON key with the member it fills, so one loop checks and stores all the colours.
    const struct
    {
        const char *key;
        QColor FigureModel::*colour;
    } colours[] = {{"skin", &FigureModel::skin},
                   {"hair", &FigureModel::hair},
                   {"eyes", &FigureModel::eyes},
                   {"mouth", &FigureModel::mouth},
                   {"body", &FigureModel::body}};
    // Filled apart from the caller's model, which therefore stays unchanged when a colour fails
    // halfway. The name may be missing; the colours may not.
    FigureModel read;
    read.name = object.value(QStringLiteral("name")).toString();
    for (const auto &colour : colours) {
        const QString text = object.value(QLatin1String(colour.key)).toString();
        if (!QColor::isValidColor(text)) {
            *why = QStringLiteral("no colour \"%1\"").arg(QLatin1String(colour.key));
            return false;
        }
        read.*colour.colour = QColor(text);
    }
    model = read;
    return true;
}
