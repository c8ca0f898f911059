// Real: the 80-bit extended value every computation uses, with every operation checked.
//
// An operation on finite operands that would give an infinity or a NaN raises a Fault
// instead (overflow, division by zero, invalid operation), so no such value is ever
// carried on. Underflow, subnormals and inexact results stay silent. Because every
// operation is checked, the operands of the next one are always finite, and the
// first faulting operation decides the message.
#pragma once

#include <cmath>
#include <compare>

#include "fault.h"

namespace lumira {

class Real {
public:
    constexpr Real() = default;
    constexpr Real(long double v) : v_(v) {}  // NOLINT: literals and model values convert freely

    constexpr long double value() const { return v_; }

    friend Real operator+(Real a, Real b) { return checked(a.v_ + b.v_); }
    friend Real operator-(Real a, Real b) { return checked(a.v_ - b.v_); }
    friend Real operator*(Real a, Real b) { return checked(a.v_ * b.v_); }
    friend Real operator/(Real a, Real b)
    {
        if (b.v_ == 0) throw Fault(a.v_ == 0 ? FaultKind::invalid : FaultKind::zero_divide);
        return checked(a.v_ / b.v_);
    }
    friend Real operator-(Real a) { return Real(-a.v_); }
    Real& operator+=(Real b) { return *this = *this + b; }

    friend bool operator==(Real a, Real b) { return a.v_ == b.v_; }
    friend auto operator<=>(Real a, Real b) { return a.v_ <=> b.v_; }

private:
    static Real checked(long double r)
    {
        if (std::isinf(r)) throw Fault(FaultKind::overflow);
        if (std::isnan(r)) throw Fault(FaultKind::invalid);
        return Real(r);
    }

    long double v_ = 0;
};

// Square root; a negative argument is an invalid operation (−0 gives −0).
inline Real sqrt(Real x)
{
    if (x.value() < 0) throw Fault(FaultKind::invalid);
    return Real(std::sqrt(x.value()));
}

inline Real abs(Real x) { return Real(std::fabs(x.value())); }
inline Real sin(Real x) { return Real(std::sin(x.value())); }
inline Real cos(Real x) { return Real(std::cos(x.value())); }
// Two-argument arctangent with the IEEE conventions for signed zeros.
inline Real atan2(Real y, Real x) { return Real(std::atan2(y.value(), x.value())); }
inline bool signbit(Real x) { return std::signbit(x.value()); }
// The same number, the sign of zero included: for the finite values the model holds, the same
// bits, in the desktop's format and in the page's alike.
inline bool identical(Real a, Real b) { return a.value() == b.value() && signbit(a) == signbit(b); }

// π and 180/π, each the extended value nearest the exact number.
inline constexpr long double pi = 3.14159265358979323846264338327950288419716939937510582097494459L;
inline constexpr long double degrees_per_radian = 57.2957795130823208767981548141051703324054724665643215491602438L;

}  // namespace lumira
