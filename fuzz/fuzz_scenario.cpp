// libFuzzer target: arbitrary bytes as a scenario file.
//
// Every input must end in exactly one of two outcomes:
//  - a state whose every value the entry check of its field accepts, bit for bit, when written
//    as the file writes it; the written file reads back to the same state; or
//  - one refusal with a non-empty reason, naming a key of the format or none, which is a
//    fault only for a parameter's fraction.
// Never a crash, a hang, an exception that escapes, or a sanitizer report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "language/texts.h"
#include "model/entry_check.h"
#include "model/number_format.h"
#include "scenario/scenario.h"
#include "tests/scenario/same_bits.h"

namespace {

using namespace lumira;

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz_scenario: %s %s\n", what, detail.c_str());
    std::abort();
}

void check_refusal(const ScenarioRefusal& r)
{
    static const std::set<std::string> keys = {
        "", "format", "version", "parameters", "parameters.u0", "parameters.u1", "parameters.c0",
        "parameters.c1", "parameters.c2", "parameters.c3", "parameters.c4", "drive", "display",
        "display.inverted", "display.colour", "display.current", "display.characteristic",
        "reference", "reference.parameters", "reference.parameters.u0", "reference.parameters.u1",
        "reference.parameters.c0", "reference.parameters.c1", "reference.parameters.c2", "reference.parameters.c3",
        "reference.parameters.c4", "reference.drive",
    };
    if (r.reason.empty()) fail("refusal without a reason, key", r.key);
    // A key that stands twice is named by its path wherever it stands, in a known object or not.
    if (!keys.count(r.key) && r.reason != texts::link_duplicate_key) fail("refusal names an unknown key", r.key);
    if (r.fault && r.key.rfind("parameters.", 0) != 0 && r.key.rfind("reference.parameters.", 0) != 0)
        fail("fault outside a parameter", r.key);
    if (scenario_refusal_message("f.lumira", r).find(r.reason) == std::string::npos) fail("message lacks its reason");
}

// Every value the entry check of its field accepts, bit for bit, when written as the file writes it.
void check_values(const Params& model)
{
    for (Field f : test::parameter_fields) {
        Params p = model;
        const Real v = parameter_of(p, f);
        const std::string text = format_shortest(v);
        EntryResult r;
        try {
            r = check_entry(f, text);
        } catch (const Fault& e) {
            fail("a stored value faults in its entry check:", text + " " + e.what());
        }
        if (!std::holds_alternative<Accepted>(r)) fail("a stored value is refused by its entry check:", text);
        if (!test::same_bits(std::get<Accepted>(r).value, v)) fail("a stored value does not read back bit for bit:", text);
    }
}

void check_state(const Scenario& s)
{
    if (s.drive_item != 0 && s.drive_item != 1) fail("drive item", std::to_string(s.drive_item));
    check_values(s.model);
    if (s.reference) {
        if (s.reference->drive_item != 0 && s.reference->drive_item != 1)
            fail("reference's drive item", std::to_string(s.reference->drive_item));
        check_values(s.reference->model);
    }
    const std::string written = scenario_text(s);
    const ScenarioRead again = parse_scenario(written);
    if (!std::holds_alternative<Scenario>(again)) fail("the written file is refused:", written);
    if (!test::same_scenario(std::get<Scenario>(again), s)) fail("the written file reads back differently:", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ScenarioRead r;
    try {
        r = parse_scenario(bytes);
    } catch (const std::exception& e) {
        fail("exception escaped the reader:", e.what());
    }
    if (const auto* refusal = std::get_if<ScenarioRefusal>(&r))
        check_refusal(*refusal);
    else
        check_state(std::get<Scenario>(r));
    return 0;
}
