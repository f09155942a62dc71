// The face half of the beauty filter base: per-face maps and point lists,
// the enlarged face area, and the take and update of a delivered result.
#include "TestSuite.h"
#include "beauty/BeautyFilterBase.h"

#include <QtTest>

namespace {

// A face filter with one key of its own.
class SmoothingFilter : public BeautyFilterBase
{
public:
    // The keys set here are the ones setFilterParas() accepts; unknownKeyDropped() relies on
    // smooth_strength being among them and foo not.
    SmoothingFilter() { m_paras = {{"smooth_strength", 0.0}}; }
    void setMaxUses(int uses) { m_faceMaxUses = uses; }
};

// 98 points, point j at (1000 + j, 500 + j).
std::vector<int> landmarks(int points = 98)
{
    // x and y alternate, so the default 98 points give 196 values and point j sits at indexes 2j
    // and 2j + 1.
    std::vector<int> flat;
    for (int j = 0; j < points; ++j) {
        flat.push_back(1000 + j);
        flat.push_back(500 + j);
    }
    return flat;
}

cv::Rect area(const BeautyFilterBase::ParameterMap &map)
{
    return cv::Rect(int(map.at("face_area_x")), int(map.at("face_area_y")), int(map.at("face_area_width")),
                    int(map.at("face_area_height")));
}

} // namespace

class TestBeautyFilterBase : public QObject
{
    Q_OBJECT

private slots:
    void faceAreas_data();
    void faceAreas();
    void pointLists();
    void shortLandmarkListGivesNoPoints();
    void takeAndUpdate();
    void unknownKeyDropped();
};

void TestBeautyFilterBase::faceAreas_data()
{
    QTest::addColumn<QVector<QRect>>("faces");
    QTest::addColumn<QVector<QRect>>("areas");
    // The second face lies wholly inside the first and gets no map. In each expected area the
    // width is 1.2 times the face's, here 200 to 240.
    QTest::newRow("nested face skipped") << QVector<QRect>{{100, 100, 200, 200}, {150, 150, 50, 50}}
                                         << QVector<QRect>{{90, 20, 240, 320}};
    QTest::newRow("at the top-left edge") << QVector<QRect>{{0, 10, 100, 100}} << QVector<QRect>{{0, 0, 120, 150}};
    // This face ends at x = -300 + 300 = 0, so no column of it is in the picture. The next row's
    // face keeps 100 columns and is therefore used, with its area moved to 0 but still 360 wide.
    QTest::newRow("far outside skipped") << QVector<QRect>{{-300, 100, 300, 300}} << QVector<QRect>{};
    QTest::newRow("partly outside clamped") << QVector<QRect>{{-200, 100, 300, 300}}
                                            << QVector<QRect>{{0, 0, 360, 520}};
}

void TestBeautyFilterBase::faceAreas()
{
    QFETCH(QVector<QRect>, faces);
    QFETCH(QVector<QRect>, areas);
    FaceDetectResult result;
    for (const QRect &face : faces)
        result.rects.emplace_back(face.x(), face.y(), face.width(), face.height());
    SmoothingFilter filter;
    filter.parseFaceDetectResult(result, 1280, 720);
    const auto maps = filter.getFaceParas();
    QCOMPARE(int(maps.size()), areas.size());
    for (int i = 0; i < areas.size(); ++i) {
        const cv::Rect found = area(maps[i]);
        QCOMPARE(QRect(found.x, found.y, found.width, found.height), areas[i]);
        // The detected box is stored as it came, so the clamped row still expects -200 here.
        // Pairing by index works because no row puts a skipped face before a kept one.
        QCOMPARE(maps[i].at("detect_face_area_x"), double(faces[i].x()));
    }
    // The point lists keep one entry per map even though this result carries no landmarks, so one
    // index serves them all.
    QVERIFY(filter.getMouthPoints().size() == maps.size());
    // Nothing survives a picture without size.
    filter.parseFaceDetectResult(result, 0, 0);
    QVERIFY(filter.getFaceParas().empty());
}

void TestBeautyFilterBase::pointLists()
{
    FaceDetectResult result;
    result.rects.emplace_back(100, 100, 200, 200);
    result.landmarks.push_back(landmarks());
    SmoothingFilter filter;
    filter.parseFaceDetectResult(result, 1280, 720);
    // Mouth points are 76 to 95 in picture coordinates: 20 points make 40 values, from x = 1000 +
    // 76 to y = 500 + 95. The contour's 66 values are 33 points.
    const std::vector<int> mouth = filter.getMouthPoints().at(0);
    QCOMPARE(int(mouth.size()), 40);
    QCOMPARE(mouth.front(), 1076);
    QCOMPARE(mouth.back(), 595);
    QCOMPARE(int(filter.getContourPoints().at(0).size()), 66);
    // Relative to the face area (90, 20).
    QCOMPARE(filter.getFaceLandmarks().at(0).at(0), 910);
    // The area's corner is subtracted from each point: 1000 - 90 = 910 and 500 - 20 = 480.
    QCOMPARE(filter.getFaceLandmarks().at(0).at(1), 480);
}

void TestBeautyFilterBase::shortLandmarkListGivesNoPoints()
{
    FaceDetectResult result;
    result.rects.emplace_back(100, 100, 200, 200);
    result.landmarks.push_back(landmarks(68));
    SmoothingFilter filter;
    filter.parseFaceDetectResult(result, 1280, 720);
    // The face itself still counts. Its point lists are present but empty, so at(0) stays valid
    // below.
    QCOMPARE(int(filter.getFaceParas().size()), 1);
    QVERIFY(filter.getMouthPoints().at(0).empty());
    QVERIFY(filter.getContourPoints().at(0).empty());
    QVERIFY(filter.getFaceLandmarks().at(0).empty());
}

void TestBeautyFilterBase::takeAndUpdate()
{
    for (int uses : {10, 5}) {
        SmoothingFilter filter;
        filter.setMaxUses(uses);
        FaceDetectResult out;
        QVERIFY(!filter.takeFaceDetectResult(out));
        FaceDetectResult delivered;
        delivered.rects.emplace_back(1, 2, 3, 4);
        filter.updateFaceDetectResult(delivered);
        // One delivery serves uses + 1 takes: with a limit of 10, eleven succeed and the twelfth
        // fails.
        for (int take = 0; take <= uses; ++take)
            QVERIFY(filter.takeFaceDetectResult(out));
        QCOMPARE(out.rects.at(0), cv::Rect(1, 2, 3, 4));
        QVERIFY(!filter.takeFaceDetectResult(out));
    }
}

void TestBeautyFilterBase::unknownKeyDropped()
{
    SmoothingFilter filter;
    filter.setFilterParas({{"smooth_strength", 30}, {"foo", 1}});
    QCOMPARE(filter.getFilterParas(), (BeautyFilterBase::ParameterMap{{"smooth_strength", 30}}));
}

OCUVI_TEST_CLASS(TestBeautyFilterBase)
#include "tst_beautyfilterbase.moc"
