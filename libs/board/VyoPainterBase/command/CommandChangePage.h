#pragma once

#include "VyoPainterBase/command/CommandBase.h"

namespace VyoPainterBase {

// Turns the board to a page (type 200): every board, or with all-screens
// other than 1 only the board of the same screen index. A whole command is
// 30 bytes; one of 28 (header and page) applies to every board.
class CommandChangePage : public CommandBase
{
    Q_OBJECT

public:
    explicit CommandChangePage(const VyoXUuid &id);

    void setPageInfo(double page, quint8 screenIndex, bool allScreens);
    void setMarkerFlag() { m_markerFlag = true; }
    double getPage() const { return m_page; }
    quint8 getScreenIndex() const { return m_screenIndex; }
    quint8 getAllScreens() const { return m_allScreens; }

    QByteArray encode() const override;
    void decode(QDataStream &in) override;
    void mergeFrom(const std::shared_ptr<CommandBase> &next) override;
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

private:
    bool m_markerFlag = false;
    quint8 m_screenIndex = 0;
    quint8 m_allScreens = 1;
    double m_page = 0.0;
};

} // namespace VyoPainterBase
