// Writes, at build time, the page's one message for a browser that refuses its WebAssembly, in
// every language of the catalogues: the core, which holds every other text, cannot run then.
// Built by the host's compiler and run once; its output is a script the page starts with.
//
//   lumira_core_refused_texts OUT.js
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "language/catalogue.h"
#include "language/texts.h"
#include "web/json_string.h"

using lumira::web::json_string;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: lumira_core_refused_texts OUT.js\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    // German first: the page's language when none of the others is chosen.
    out << "// Written by the build: the page's message when the browser refuses its WebAssembly.\n"
        << "Module.lumiraCoreRefused = {";
    bool first = true;
    for (const lumira::Language& l : lumira::languages()) {
        lumira::set_language(l.code);
        out << (first ? "" : ", ") << json_string(l.code) << ": " << json_string(lumira::texts::web_core_refused);
        first = false;
    }
    out << "};\n";
    out.close();
    if (!out) {
        std::cerr << "lumira_core_refused_texts: " << argv[1] << " not written\n";
        return 1;
    }
    return 0;
}
