#pragma once

// The 32-bit enumerations that cross the board's interface. Only the values
// the board acts on are named; any other value of the underlying int may be
// carried and compared.

namespace VyoPainterBase {

// Item kinds: the type code of every item, its record and its draw command.
enum ItemType : int {
    ItemTypeTraceLine = 0,
    ItemTypeRectangle = 1,
    ItemTypeCircle = 2,
    ItemTypeText = 3,
    ItemTypePixmap = 4,
    ItemTypeEllipse = 6,
    ItemTypeSimpleLine = 7,
    ItemTypeTriangle = 9,
    ItemTypePressureLine = 10,
    ItemTypePolyline = 13,
    ItemTypeMarkpen = 15,
    ItemTypeCircleArc = 16,
    ItemTypeShapeGroup = 20,
    ItemTypeChalk = 23,
    ItemTypeTaskGood = 210,
    ItemTypeAudio = 211,
    ItemTypeVideo = 212,
    ItemTypeExtremePage = 255,
};

// The board's own line styles; any style but solid takes the dash pattern of
// its pen width.
enum LineStyle : int {
    LineStyleSolid = 0,
    LineStyleDashed = 1,
};

// What pointer input does on a board view.
enum PaintMode : int {
    PaintModeView = 0,
    PaintModeSelect = 1,
    PaintModeDraw = 2,
    PaintModeText = 3,
    PaintModeErase = 4,
    PaintModeRecord = 6,
    PaintModeSelectSecond = 8,
    PaintModeMarkRight = 9,
    PaintModeMarkWrong = 10,
    PaintModeMarkHalfRight = 11,
    PaintModeTaskStroke = 12,
};

// What the board serves; the host stores it and the board only reads it back.
enum BusinessType : int {
    BusinessTypeDefault = 0,
};

} // namespace VyoPainterBase

// 1 keeps the scene at the ratio's scale and lets the widget scroll; any other
// value fits the window to the widget on each resize.
enum BoardResizeMode : int {
    BoardResizeFit = 0,
    BoardResizeKeepScale = 1,
};

// The board's kind as commands carry it next to its name.
enum BoardType : int {
    BoardTypeDefault = 0,
};

// Who uses the board: a plain board, a teacher's or a pupil's homework.
enum BoardUseType : int {
    BoardUseTypeDefault = 0,
};

// Where an inserted picture came from.
enum PixmapSource : int {
    PixmapSourceLocal = 0,
};

namespace Board {

// How a board file is saved; the painter's default is 1.
enum EdbSaveMode : int {
    EdbSaveModeDefault = 1,
};

// The paint mode a tool description carries; the tool subclasses fix 2, 3, 4
// and 6.
enum PaintMode : int {
    PaintModeNone = 0,
    PaintModePen = 2,
    PaintModeText = 3,
    PaintModeEraser = 4,
    PaintModeHomework = 6,
};

} // namespace Board

// The tool bar's own line styles, distinct from VyoPainterBase::LineStyle.
enum LineStyle : int {
    ToolLineSolid = 0,
    ToolLineDashed = 1,
};

enum ShapeType : int {
    ShapeTypeNone = 0,
};

enum EraserType : int {
    EraserTypeFirst = 0,
    EraserTypeSecond = 1,
};

enum HomeworkGrade : int {
    HomeworkGradeNone = 0,
    HomeworkGradeDefault = 2,
};
