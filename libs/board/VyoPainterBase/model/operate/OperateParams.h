#pragma once

namespace VyoPainterBase {

// The key of one board action: an operation number and whether the record
// may run. As a map key only the number orders it.
class OperateParams
{
public:
    OperateParams() = default;
    OperateParams(int number)
        : m_number(number)
    {
    }
    explicit OperateParams(bool valid)
        : m_valid(valid)
    {
    }

    int number() const { return m_number; }
    bool isValid() const { return m_valid; }

    bool operator<(const OperateParams &other) const { return m_number < other.m_number; }
    bool operator==(const OperateParams &other) const { return m_number == other.m_number; }

private:
    int m_number = 0;
    bool m_valid = true;
};

} // namespace VyoPainterBase
