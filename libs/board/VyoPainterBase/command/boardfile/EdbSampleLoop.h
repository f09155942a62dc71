#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/model/utils/EdbRecordReads.h"

#include <QPointF>
#include <QVector>
#include <QtGlobal>

#include <cmath>

namespace VyoPainterBase {

// The sample loop both board-file readers share; they differ only in how a
// point is stored (doubles from a stream, or raw floats read at once) and
// mapped to the board. A point off the board marks the record unreadable and
// is left out. Any thread.
class EdbSampleLoop
{
public:
    // Pen and shape points stamped with `time`. readPoint(index, x, y) reads
    // point `index` (called once per point, in order); place(x, y) maps it to
    // the board. With dropRepeats a point on the one kept before is left out.
    template <typename Value, typename ReadPoint, typename Place>
    static QVector<VyoXTabletPoint> positions(int count, ReadPoint readPoint, Place place, int time, bool dropRepeats,
                                              bool &unreadable)
    {
        QVector<VyoXTabletPoint> samples;
        samples.reserve(count);
        QPointF kept(0, 0);
        for (int point = 0; point < count; ++point) {
            Value x = 0, y = 0;
            readPoint(point, x, y);
            if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y)) {
                unreadable = true;
                continue;
            }
            const QPointF position = place(x, y);
            // QPointF compares fuzzily.
            if (dropRepeats && position == kept)
                continue;
            kept = position;
            samples.append(VyoXTabletPoint(position, time, QPointF()));
        }
        return samples;
    }

    // Pressure-stroke points; readPoint(index, x, y, pressure) as above. A
    // pen's pressure runs from 0 to 1; it scales the stroke's width.
    template <typename Value, typename ReadPoint, typename Place>
    static QVector<VyoXTabletPoint> pressures(int count, ReadPoint readPoint, Place place, bool &unreadable)
    {
        QVector<VyoXTabletPoint> samples;
        samples.reserve(count);
        for (int point = 0; point < count; ++point) {
            Value x = 0, y = 0, pressure = 0;
            readPoint(point, x, y, pressure);
            if (!EdbRecordReads::isFraction(x) || !EdbRecordReads::isFraction(y) || !std::isfinite(pressure)) {
                unreadable = true;
                continue;
            }
            VyoXTabletPoint sample(place(x, y), 0, QPointF());
            sample.setPressure(qBound(Value(0), pressure, Value(1)));
            samples.append(sample);
        }
        return samples;
    }
};

} // namespace VyoPainterBase
