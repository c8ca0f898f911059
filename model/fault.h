// A fault of checked arithmetic: it abandons the running action and is shown by the
// one general error report, with its message followed by a full stop.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "texts.h"

namespace lumira {

enum class FaultKind { invalid, zero_divide, overflow, int_overflow, range };

std::string_view fault_message(FaultKind kind);

class Fault : public std::runtime_error {
public:
    explicit Fault(FaultKind kind) : std::runtime_error(std::string(fault_message(kind))), kind_(kind) {}
    FaultKind kind() const { return kind_; }

private:
    FaultKind kind_;
};

inline std::string_view fault_message(FaultKind kind)
{
    switch (kind) {
    case FaultKind::invalid: return texts::fault_invalid;
    case FaultKind::zero_divide: return texts::fault_zero_divide;
    case FaultKind::overflow: return texts::fault_overflow;
    case FaultKind::int_overflow: return texts::fault_int_overflow;
    case FaultKind::range: return texts::fault_range;
    }
    return texts::fault_invalid;
}

// The text of the general error report for a fault: its message and a full stop.
inline std::string fault_report(const Fault& fault) { return std::string(fault.what()) + "."; }

}  // namespace lumira
