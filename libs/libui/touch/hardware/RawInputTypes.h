#pragma once

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The digitizer's logical ranges for one group of contacts.
struct at_link
{
    quint16 collection = 0;
    qint32 xMin = 0;
    qint32 yMin = 0;
    qint32 xMax = 0;
    qint32 yMax = 0;

    bool hasSpan() const { return xMax != xMin && yMax != yMin; }
};

// One touching contact of one report. x and y are normalised to 0..1 over
// the link's ranges; width and height likewise (logged only).
struct at_contact
{
    at_link link;
    qint32 id = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

using RawReport = QVector<at_contact>;

// What is known of one touch screen: its event node and name, how many
// contacts it tracks at once, and its position ranges.
struct at_device_info
{
    QString name;
    int slotCount = 0;
    QList<at_link> links;
};
