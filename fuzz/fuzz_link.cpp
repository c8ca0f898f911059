// libFuzzer target: arbitrary bytes as the page's address fragment, through parse_link, the
// reader the page calls (web/link.cpp).
//
// Every input must end in exactly one of two outcomes:
//  - a state: written by link_fragment (with the options read) it reads back to the same state
//    bit for bit and the same options, and the written fragment needs no escaping; or
//  - one refusal with a non-empty reason that its message carries, a fault only for a parameter.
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
#include "scenario/link_fragment.h"
#include "tests/scenario/same_bits.h"

namespace {

using namespace lumira;

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz_link: %s %s\n", what, detail.c_str());
    std::abort();
}

void check_refusal(const ScenarioRefusal& r)
{
    static const std::set<std::string> parameters = {"u0",     "u1",     "c0",     "c1",     "c2",     "c3",     "c4",
                                                     "ref_u0", "ref_u1", "ref_c0", "ref_c1", "ref_c2", "ref_c3", "ref_c4"};
    if (r.reason.empty()) fail("refusal without a reason, key", r.key);
    if (r.fault && !parameters.count(r.key)) fail("fault outside a parameter", r.key);
    if (link_refusal_message(r, texts::link_refused_head).find(r.reason) == std::string::npos) fail("message lacks its reason");
}

void check_state(const Scenario& s, const LinkOptions& options)
{
    if (s.drive_item != 0 && s.drive_item != 1) fail("drive item", std::to_string(s.drive_item));
    const std::string written = link_fragment(s, options);
    if (written.size() > link_size_limit) fail("the written link is over the limit:", written);
    if (written.find_first_of("%+ <>\"'\\") != std::string::npos) fail("the written link needs escaping:", written);
    const LinkRead again = parse_link(written);
    if (!std::holds_alternative<Scenario>(again.state)) fail("the written link is refused:", written);
    if (!test::same_scenario(std::get<Scenario>(again.state), s)) fail("the written link reads back differently:", written);
    if (!(again.options == options)) fail("the written link's options differ:", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LinkRead r;
    try {
        r = parse_link(bytes);
    } catch (const std::exception& e) {
        fail("exception escaped the reader:", e.what());
    }
    if (const auto* refusal = std::get_if<ScenarioRefusal>(&r.state))
        check_refusal(*refusal);
    else
        check_state(std::get<Scenario>(r.state), r.options);
    return 0;
}
