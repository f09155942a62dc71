/*
 * Works out cuts and join order from the timeline without touching a file. Kept ranges are grouped
 * by media file, planFile handles one file at a time, and its calls append to one shared list of
 * pieces. That list follows the order of planning, so joinOrder must sort it by timeline index
 * before a join.
 */
#include "ClipFinishPlan.h"

#include <QDir>

#include <algorithm>

namespace {

QString finalName(int index)
{
    return QStringLiteral("final%1.mp4").arg(index);
}

// A range the clip leaves out: named as the kept pieces are, never kept.
QString gapOutput(const QString &dir, int index, int position)
{
    return dir + QStringLiteral("/removed%1-%2.mp4").arg(index).arg(position);
}

} // namespace

bool ClipFinishPlan::isUntouched(const SegmentList &segments)
{
    if (segments.size() != 1)
        return false;
    const SegmentData &only = segments.first();
    return only.state == SegmentData::Whole && only.normalStart == 0 && only.normalEnd == only.duration;
}

QMap<QString, QList<ClipPeriod>> ClipFinishPlan::periodsByFile(const SegmentList &segments)
{
    QMap<QString, QList<ClipPeriod>> periods;
    for (int i = 0; i < segments.size(); ++i) {
        const SegmentData &segment = segments.at(i);
        if (segment.mediaFile.isEmpty() || segment.isDeleted())
            continue;
        periods[segment.mediaFile].append({segment.normalStart, segment.normalEnd, i, finalName(i), segment.duration});
    }
    return periods;
}

bool ClipFinishPlan::planFile(const QString &file, QList<ClipPeriod> periods, const QString &dir,
                              SplitRequest *request, QVector<FinalPiece> *finals)
{
    // The periods come in timeline order, but the cut points must ascend within the file.
    std::stable_sort(periods.begin(), periods.end(),
                     [](const ClipPeriod &a, const ClipPeriod &b) { return a.normalStart < b.normalStart; });
    const int n = periods.size();
    if (n == 0)
        return false;
    const ClipPeriod &first = periods.first();
    if (n == 1 && first.normalStart == 0 && first.normalEnd == first.mediaDuration) {
        finals->append({first.index, file});
        return false;
    }
    // Each point ends the output at the same place in the list; the last output runs to the end of
    // the file. Keeping 2000-5000 (index 0) and 7000-10000 (index 2) of 10000 ms gives points
    // 2000, 5000, 7000 and outputs removed0-0, final0, removed2-1, final2.
    std::vector<double> points;
    std::vector<QString> outputs;
    if (first.normalStart != 0) {
        points.push_back(double(first.normalStart));
        outputs.push_back(gapOutput(dir, first.index, 0));
    }
    points.push_back(double(first.normalEnd));
    outputs.push_back(dir + QLatin1Char('/') + first.finalName);
    finals->append({first.index, outputs.back()});
    int prev = first.index;
    for (int i = 1; i < n; ++i) {
        const ClipPeriod &period = periods.at(i);
        const bool seamless = period.normalStart == periods.at(i - 1).normalEnd;
        // Ranges that touch in the file but are not neighbours on the timeline stay separate, or
        // the join could not put them in their own places.
        if (seamless && period.index == prev + 1) {
            // The next timeline segment continues the same file: the running piece grows.
            points.back() = double(period.normalEnd);
        } else {
            if (!seamless) {
                points.push_back(double(period.normalStart));
                outputs.push_back(gapOutput(dir, period.index, i));
            }
            points.push_back(double(period.normalEnd));
            outputs.push_back(dir + QLatin1Char('/') + period.finalName);
            finals->append({period.index, outputs.back()});
        }
        prev = period.index;
    }
    const ClipPeriod &last = periods.last();
    // The file's end needs no cut, so its point goes; otherwise the unused tail becomes one more
    // output. Both ways leave one output more than points.
    if (last.normalEnd == last.mediaDuration)
        points.pop_back();
    else
        outputs.push_back(gapOutput(dir, last.index, n));
    // Happens when adjoining ranges cover the file, as 0-4000 and 4000-9000 of 9000 ms: the single
    // piece then becomes the source itself.
    if (points.empty()) {
        finals->last().file = file;
        return false;
    }
    request->source = file;
    request->points = points;
    request->outputs = outputs;
    return true;
}

std::vector<QString> ClipFinishPlan::joinOrder(QVector<FinalPiece> finals)
{
    std::stable_sort(finals.begin(), finals.end(),
                     [](const FinalPiece &a, const FinalPiece &b) { return a.index < b.index; });
    std::vector<QString> files;
    files.reserve(size_t(finals.size()));
    for (const FinalPiece &piece : finals)
        files.push_back(piece.file);
    return files;
}
