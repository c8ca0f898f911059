// The state in a link: the fragment of the page's address, readable and editable by hand,
//   #u0=2&u1=5&c0=1E-3&c1=1E-3&c2=8E-5&c3=3,2E-5&c4=1,28E-5&drive=sin&invert=0&mono=0&current=1&characteristic=1
// A reference to compare with follows the flags: &ref_u0=2&…&ref_c4=1,28E-5&ref_drive=sin.
// It holds what a scenario file holds and is checked the same way: every parameter text through
// its field's entry check, all or nothing, one refusal. Beside the state it carries the page's
// options (embed, lang, exercise), which are no part of the state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/entry_check.h"
#include "scenario.h"

namespace lumira {

// How the page shows itself, not what it shows.
struct LinkOptions {
    bool embed = false;  // embed=1: the page is shown inside another one (an iframe)
    std::string lang;    // lang=de|en, empty when not given
    // exercise=1: the page opens as an exercise ("Erst rechnen, dann prüfen", F6): the values
    // of i(t) hidden until the student solves it. A sheet's QR code links so.
    bool exercise = false;
    friend bool operator==(const LinkOptions&, const LinkOptions&) = default;
};

// variant=S:K: the link's state is the base of a teacher's exercise, and variant K of seed S
// drawn around it is what the page shows (exercise/variant_link.h draws it).
struct VariantRef {
    std::uint64_t seed = 0;
    int k = 1;
    friend bool operator==(const VariantRef&, const VariantRef&) = default;
};

struct LinkRead {
    ScenarioRead state;  // the state, or the one refusal (key as in the link, or empty)
    LinkOptions options; // the options the link names correctly, even when the state is refused
    std::optional<VariantRef> variant;  // set only when the state was read
};

// A real link's fragment is under 200 bytes; a longer one than this is refused unread.
inline constexpr std::size_t link_size_limit = 4 * 1024;

// Reads a fragment, with or without its leading '#'. Missing keys keep their defaults, empty
// pairs ("&&", a trailing "&") are skipped; "%XY" is decoded in keys and values, "+" stays "+".
// "variant=S:K" takes a seed 0 … 2^64 − 1 and a number 1 … 1000; the fragment written for a
// state never holds it, since a drawn variant is a state of its own.
// Refused: a bad value, an unknown or repeated key, a pair without "=", a bad "%" escape, a
// fragment over the limit; the first one in the link is the one reported.
LinkRead parse_link(std::string_view fragment);
// The fragment of a whole address (what follows its first '#'); a text without '#' is taken as
// the fragment itself, so that a copied address and a bare "u0=2&u1=5" both open.
std::string_view fragment_of_address(std::string_view address);

// The fragment of a state, with its leading '#': every key, each parameter in the shortest
// text that its field's entry check reads back bit for bit (comma as decimal point, "E" for
// a power of ten where that is shorter: 2, 0,5, 1E-3, 3,2E-5), the options at the end.
std::string link_fragment(const Scenario& scenario, const LinkOptions& options = {});

// The shortest such text of one parameter value.
std::string link_number(Field field, Real value);

// Whether a link can hang on `base`: http(s)://host… or file:///path, no blank or control
// character. Anything else would make a link that no browser opens (javascript:…, a bare name).
bool is_link_base(std::string_view base);
// Why `base` is refused as such: "Keine absolute Adresse (…): " and the base.
std::string link_base_refusal(std::string_view base);

// The whole message for a refused link: head (what happens instead), key, reason; "\r" breaks lines.
std::string link_refusal_message(const ScenarioRefusal& refusal, std::string_view head);

}  // namespace lumira
