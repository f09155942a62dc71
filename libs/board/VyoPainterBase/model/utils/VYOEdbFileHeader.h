#pragma once

#include "VyoPainterBase/interface/RgbaColor.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>

namespace VyoPainterBase {

// The header record of a board document: pages, their size, the saving
// application and time, the header colour and the skin-info block (the
// board's background picture: kind, place and size in units of the board,
// source mode, rotation and a JSON description). Copied by value between
// threads; any thread, one at a time.
class VYOEdbFileHeader : public QObject
{
    Q_OBJECT

public:
    // The shortest skin-info block that carries a skin.
    static constexpr int kMinSkinInfoSize = 42;
    // The page layouts a board takes: 1 to 65535 pages whose sides are
    // finite and between 1 and kMaxPageSide board units. The view refuses
    // any other, so a file's header must be refused with it.
    static constexpr double kMaxPageSide = 100000.0;
    static bool isPageLayout(double width, double height, int pageCount);

    VYOEdbFileHeader();
    VYOEdbFileHeader(const VYOEdbFileHeader &other);
    VYOEdbFileHeader &operator=(const VYOEdbFileHeader &other);
    ~VYOEdbFileHeader() override;

    quint16 getPageCount() const { return m_pageCount; }
    void setPageCount(quint16 count) { m_pageCount = count; }
    int getItemCount() const { return m_itemCount; }
    void setItemCount(int count) { m_itemCount = count; }
    double getPageWidth() const { return m_pageWidth; }
    void setPageWidth(double width) { m_pageWidth = width; }
    double getPageHeight() const { return m_pageHeight; }
    void setPageHeight(double height) { m_pageHeight = height; }
    quint8 getHeaderByte() const { return m_headerByte; }
    void setHeaderByte(quint8 value) { m_headerByte = value; }
    QByteArray getAppVersion() const { return m_appVersion; }
    void setAppVersion(const QByteArray &version) { m_appVersion = version; }
    qint64 getSaveTime() const { return m_saveTime; }
    void setSaveTime(qint64 seconds) { m_saveTime = seconds; }
    RgbaColor getHeaderColor() const { return m_headerColor; }
    void setHeaderColor(const RgbaColor &color) { m_headerColor = color; }

    quint32 getSkinDataSize() const { return m_skinInfoSize; }
    bool hasSkin() const { return m_skinInfoSize >= quint32(kMinSkinInfoSize); }
    quint8 getSkinKind() const { return m_skinKind; }
    double getSkinX() const { return m_skinX; }
    double getSkinY() const { return m_skinY; }
    double getSkinWidth() const { return m_skinWidth; }
    double getSkinHeight() const { return m_skinHeight; }
    quint8 getSkinReservedByte() const { return m_skinReservedByte; }
    quint8 getSkinSourceMode() const { return m_skinSourceMode; }
    quint16 getSkinRotateAngle() const { return m_skinRotateAngle; }
    QByteArray getSkinDescription() const { return m_skinDescription; }
    // Angles that are no multiple of 90 are lowered to one, with a warning.
    void setSkinRotateAngle(quint16 angle);

    // The skin fields from a block; a block shorter than kMinSkinInfoSize
    // sets only the size, as does one that runs short inside.
    void decodeSkinInfo(const QByteArray &block);
    // Empty without a skin.
    QByteArray encodeSkinInfo() const;

private:
    void copyFrom(const VYOEdbFileHeader &other);

    quint16 m_pageCount = 50;
    int m_itemCount = 0;
    double m_pageWidth = 1280.0;
    double m_pageHeight = 590.0;
    quint8 m_headerByte = 0;
    QByteArray m_appVersion;
    qint64 m_saveTime = 0;
    quint32 m_skinInfoSize = 0;
    quint8 m_skinKind = 0;
    double m_skinX = 0.0;
    double m_skinY = 0.0;
    double m_skinWidth = 0.0;
    double m_skinHeight = 0.0;
    quint8 m_skinReservedByte = 0;
    quint8 m_skinSourceMode = 0;
    quint16 m_skinRotateAngle = 0;
    QByteArray m_skinDescription;
    RgbaColor m_headerColor;
};

} // namespace VyoPainterBase

Q_DECLARE_METATYPE(VyoPainterBase::VYOEdbFileHeader)
