#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Encoded board commands of every class the board builds and every body
// the draw command writes, made by the board's own encoder: the seeds of the
// decoder's hostile-input tests and of its fuzz target.
namespace BoardCommandSeeds {

struct Seed
{
    QString name;
    QByteArray bytes;
};

QList<Seed> seeds();

// Where the seeds' bodies hold a count or a length: offsets of a quint32 (or
// quint16, with two bytes) a hostile peer would inflate.
struct CountField
{
    QString seed;
    int offset;
    int size;
};
QList<CountField> countFields();

} // namespace BoardCommandSeeds
