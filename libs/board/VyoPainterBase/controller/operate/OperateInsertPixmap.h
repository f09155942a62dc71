#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/controller/operate/BaseOperate.h"

#include <QPointer>

namespace VyoPainterBase {

class CommandDraw;
class OperateDataInsertPixmap;
class VyoPixmapHelper;

// Puts one picture item on the board (operate type 53): a stamp drawn from
// its code, a picture by path or address, or a picture with data that is
// uploaded first. The operation finishes itself, at once or once the upload
// has ended (its notice or 10 s, whichever comes first). Interface thread.
class OperateInsertPixmap : public BaseOperate
{
    Q_OBJECT

public:
    static constexpr int kUploadTimeoutMs = 10000;
    // The stamps whose count on the board is limited, and their limits.
    static bool stampRefused(quint8 code, quint64 right, quint64 wrong, quint64 halfRight, quint64 good);

    OperateInsertPixmap(const OperateParams &params, int option, BoardControl *controller);

    void startOperate(OperateDataBase &record) override;
    void moveOperate(OperateDataBase &record) override;
    void endOperate(OperateDataBase &record) override;

private slots:
    void onFinishUploadPix2Cos(VyoPainterBase::VyoXUuid id, bool isSucceed);
    void onTimerOut();
    void onFinishOperate();

private:
    void startPicture(const OperateDataInsertPixmap &record);
    std::shared_ptr<CommandDraw> makeDraw();
    void sendContent();

    VyoXUuid m_itemId;
    QPointer<VyoPixmapHelper> m_image;
    bool m_waiting = false;
    bool m_finishing = false;
    // The picture's holder went away before its upload ended: the end
    // stage has nothing to finish.
    bool m_imageGone = false;
};

} // namespace VyoPainterBase
