#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

namespace VyoPainterBase {

// The record of a page turn (operate type 50): the target scroll position
// in pages and whether the turn is a recorded one.
class OperateDataChangePage : public OperateDataBase
{
    Q_OBJECT

public:
    explicit OperateDataChangePage(const OperateParams &params);

    void setPage(double page, bool record)
    {
        m_page = page;
        m_record = record;
    }
    double getPage() const { return m_page; }
    bool isRecord() const { return m_record; }

private:
    double m_page = 0.0;
    bool m_record = false;
};

} // namespace VyoPainterBase
