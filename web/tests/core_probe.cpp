// The core probe: runs the cases of a file through the analysis and the entry check and
// prints one result line each. Built twice, for the desktop (native) and for WebAssembly, so
// that core_test.js can hold the two outputs side by side.
//
// Output lines (tab-separated):
//   analysis  <line>  a0 … a4  b0 … b4  amp0 … amp4  phi0 … phi4  i_eff  dist|-  S  P  Q
//   texts     <line>  every printed text of the results table ("-" where undefined), the fields' texts
//   entry     <line>  accepted <value> <value as the field shows it>
//                  |  refused <message, "\r" written as "\\r">
//   …         <line>  fault <message>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "model/entry_check.h"
#include "model/fourier.h"
#include "model/number_format.h"
#include "diagrams/result_table.h"
#include "language/fault_text.h"
#include "language/entry_refusal.h"

using namespace lumira;

namespace {

// "a" or "a/b", read with strtold; the division is checked.
Real parse(const std::string& s)
{
    const std::size_t slash = s.find('/');
    if (slash == std::string::npos) return std::strtold(s.c_str(), nullptr);
    return Real(std::strtold(s.substr(0, slash).c_str(), nullptr)) / Real(std::strtold(s.substr(slash + 1).c_str(), nullptr));
}

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        parts.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return parts;
        from = tab + 1;
    }
}

void analysis(const std::string& id, const Params& p, int drive)
{
    std::cout << "analysis\t" << id;
    try {
        Fourier f;
        fourier_analysis_values(p, drive, u_eff_of(p), f);
        std::ostringstream out;
        for (const auto* v : {&f.a_n, &f.b_n, &f.amp_n, &f.phi_n})
            for (Real x : *v) out << '\t' << format_round_trip(x);
        out << '\t' << format_round_trip(f.i_eff) << '\t'
            << (f.dist_factor ? format_round_trip(*f.dist_factor) : std::string("-")) << '\t'
            << format_round_trip(f.s_app) << '\t' << format_round_trip(f.p_act) << '\t' << format_round_trip(f.q_react);
        std::cout << out.str() << '\n';
        std::cout << "texts\t" << id;
        const PowerSplit split = power_split(p, drive, f);
        const AnalysisResults r{p, drive, u_eff_of(p), f, &split};
        for (const ResultRow& row : result_rows())
            for (int n = has_harmonics(row) ? row.first_harmonic : 0; n <= (has_harmonics(row) ? 4 : 0); ++n)
                std::cout << '\t' << (is_defined(row, r, n) ? row.text(r, n) : std::string("-"));
        Params fields = p;
        for (int k = 0; k < 7; ++k) std::cout << '\t' << format_e5_typed(parameter_of(fields, static_cast<Field>(k)));
        std::cout << '\n';
    } catch (const Fault& fault) {
        std::cout << "\tfault\t" << fault_message(fault.kind()) << '\n';
    }
}

void entry(const std::string& id, int field, const std::string& text)
{
    std::cout << "entry\t" << id;
    try {
        const EntryResult r = check_entry(static_cast<Field>(field), text);
        if (const auto* a = std::get_if<Accepted>(&r)) {
            std::cout << "\taccepted\t" << format_round_trip(a->value) << '\t' << format_e5(a->value) << '\n';
        } else {
            std::string m = refusal_message(std::get<Refused>(r));
            for (std::size_t k = m.find('\r'); k != std::string::npos; k = m.find('\r', k + 2)) m.replace(k, 1, "\\r");
            std::cout << "\trefused\t" << m << '\n';
        }
    } catch (const Fault& fault) {
        std::cout << "\tfault\t" << fault_message(fault.kind()) << '\n';
    }
}

// Parameter sets from a 64-bit linear congruential generator: the same on every platform.
struct Random {
    std::uint64_t state;
    // A value m · 10^e with m in −9999 … 9999 and e in lo … hi.
    Real next(int lo, int hi)
    {
        const auto m = static_cast<long long>(draw() % 19999) - 9999;
        const int e = lo + static_cast<int>(draw() % static_cast<std::uint64_t>(hi - lo + 1));
        std::string s = std::to_string(m) + "e" + std::to_string(e);
        return std::strtold(s.c_str(), nullptr);
    }
    std::uint64_t draw()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: core_probe CASES.tsv\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 2;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line);
        const std::string id = std::to_string(number);
        if (f[0] == "entry" && f.size() == 3) {
            entry(id, std::stoi(f[1]), f[2]);
        } else if (f[0] == "analysis" && f.size() == 9) {
            Params p;
            try {
                p = {parse(f[2]), parse(f[3]), parse(f[4]), parse(f[5]), parse(f[6]), parse(f[7]), parse(f[8])};
            } catch (const Fault&) {
                std::cerr << "line " << number << ": bad parameter\n";
                return 2;
            }
            analysis(id, p, std::stoi(f[1]));
        } else if (f[0] == "random" && f.size() == 3) {
            Random r{std::stoull(f[2])};
            for (int k = 0, n = std::stoi(f[1]); k < n; ++k) {
                Params p;
                p.u0 = r.next(-3, 1);
                p.u1 = r.next(-3, 1);
                if (abs(p.u1) < Real(1e-10L)) p.u1 = 1.0L;
                p.c0 = r.next(-8, -2);
                p.c1 = r.next(-8, -2);
                p.c2 = r.next(-8, -2);
                p.c3 = r.next(-8, -2);
                p.c4 = r.next(-8, -2);
                for (int drive : {0, 1}) analysis(id + "." + std::to_string(k), p, drive);
            }
        } else {
            std::cerr << "line " << number << ": not understood\n";
            return 2;
        }
    }
    return 0;
}
