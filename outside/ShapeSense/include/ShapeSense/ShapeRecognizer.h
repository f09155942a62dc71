#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ShapeRecognition {

enum ShapeType : std::int32_t {
    ShapeTypeLine = 0,
    ShapeTypeRectangle = 1,
    ShapeTypeEllipse = 2,
    ShapeTypeTriangle = 3,
    ShapeTypeNone = -1,
};

// What was recognised, in the caller's units. Every view keeps its rotation
// (degrees) at byte 24; only rectangles and ellipses have one other than 0.
union ShapeRecoResult {
    struct {
        std::int32_t x1, y1, x2, y2;
        std::int32_t unused[2];
        double rotation;
    } line;
    struct {
        std::int32_t x1, y1, x2, y2, x3, y3;
        double rotation;
    } triangle;
    struct {
        std::int32_t centreX, centreY;
        double width, height;
        double rotation;
    } box;
};
static_assert(sizeof(ShapeRecoResult) == 32, "the result's views share one layout");

// Renders the stroke for the given line width into a 24-bit RGB picture, white
// on black; (left, top) is the caller's position of pixel (0, 0), closed whether
// the stroke ends where it began. False when there is nothing to render.
using DataProvider = std::function<bool(unsigned int lineWidth, unsigned int &height, unsigned int &width,
                                        unsigned char *&pixels, unsigned int &bytesPerLine, int &left, int &top,
                                        bool &closed)>;
// Frees what the provider gave and clears the pointer.
using DataReleaser = std::function<void(unsigned char *&pixels)>;
using Logger = std::function<void(const std::string &text)>;

// Tells a hand-drawn line, rectangle, ellipse or triangle from anything else.
// The providers are called only from inside recognizeShape, on its thread.
class ShapeRecognizer
{
public:
    ShapeRecognizer();
    ~ShapeRecognizer();
    ShapeRecognizer(const ShapeRecognizer &) = delete;
    ShapeRecognizer &operator=(const ShapeRecognizer &) = delete;

    void setProvider(std::shared_ptr<DataProvider> provider, std::shared_ptr<DataReleaser> releaser,
                     std::shared_ptr<Logger> logger);
    // True with type and result filled; false (both untouched) when the
    // stroke is none of the four shapes or cannot be rendered.
    bool recognizeShape(ShapeType &type, ShapeRecoResult &result);

private:
    std::shared_ptr<DataProvider> m_provider;
    std::shared_ptr<DataReleaser> m_releaser;
    std::shared_ptr<Logger> m_logger;
};

} // namespace ShapeRecognition
