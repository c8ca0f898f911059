// The probes' state, set up as the page sets it: each of the seven field texts through the entry
// check, then the drive ("sin" or "cos").
#pragma once

#include <iostream>
#include <string>

#include "program/program.h"

namespace lumira::probe {

// texts[0 … 6] the fields' texts, texts[7] the drive. False, with the refused text on standard
// error, when a text is refused.
inline bool set_up_as_page(Program& program, char* const* texts)
{
    program.start();
    for (int f = 0; f < 7; ++f) {
        if (program.check_input(static_cast<Field>(f), texts[f]) != EntryOutcome::accepted) {
            std::cerr << "refused: " << texts[f] << '\n';
            return false;
        }
    }
    program.select_drive(std::string(texts[7]) == "cos" ? 1 : 0);
    return true;
}

}  // namespace lumira::probe
