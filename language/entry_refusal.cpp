#include "entry_refusal.h"

#include <string_view>

#include "language/texts.h"
#include "language/visible_controls.h"
#include "model/number_format.h"

namespace lumira {

std::string refusal_message(const Refused& refused)
{
    std::string m;
    switch (refused.part) {
    case EntryPart::plain: m = texts::entry_plain; break;
    case EntryPart::numerator: m = texts::entry_numerator; break;
    case EntryPart::denominator: m = texts::entry_denominator; break;
    }
    // The text as given, but a NUL or line break in it must not cut or break the message.
    m += visible_controls(refused.text);
    switch (refused.problem) {
    case EntryProblem::not_a_number: m += texts::entry_not_a_number; break;
    case EntryProblem::bad_chars: m += texts::entry_bad_chars; break;
    case EntryProblem::too_small:
        m += texts::entry_out_of_range;
        m += texts::entry_range_r2;
        m += format_e5(1e-10L);
        break;
    case EntryProblem::beyond_limits:
        m += texts::entry_out_of_range;
        m += format_e5(-1e10L);
        m += texts::entry_range_r1_between;
        m += format_e5(1e10L);
        break;
    }
    return m;
}

}  // namespace lumira
