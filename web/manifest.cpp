// Writes the page's web app manifest at build time (built by the host's compiler and run once),
// so that the installed app takes its name and description from the one text catalogue.
//
//   lumira_manifest OUT.webmanifest
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "language/texts.h"
#include "web/json_string.h"

using lumira::web::json_string;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lumira_manifest OUT.webmanifest\n";
    return 2;
  }
  namespace t = lumira::texts;
  std::ofstream out(argv[1], std::ios::binary);
  // Paths are relative to the manifest, so the page works from any folder (a learning
  // platform's, a static server's). The maskable icon keeps the picture inside the safe circle.
  out << "{\n"
      << "  \"name\": " << json_string(t::web_app_name) << ",\n"
      << "  \"short_name\": " << json_string(t::web_app_short_name) << ",\n"
      << "  \"description\": " << json_string(t::web_app_description) << ",\n"
      << "  \"lang\": \"de\",\n"
      << "  \"start_url\": \"index.html\",\n"
      << "  \"scope\": \"./\",\n"
      << "  \"display\": \"standalone\",\n"
      << "  \"theme_color\": \"#808080\",\n"
      << "  \"background_color\": \"#808080\",\n"
      << "  \"categories\": [\"education\"],\n"
      << "  \"icons\": [\n"
      << "    {\"src\": \"icon.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\"},\n"
      << "    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\"},\n"
      << "    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\"},\n"
      << "    {\"src\": \"icon-maskable-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", "
         "\"purpose\": \"maskable\"}\n"
      << "  ]\n"
      << "}\n";
  out.close();
  if (!out) {
    std::cerr << "lumira_manifest: " << argv[1] << " not written\n";
    return 1;
  }
  return 0;
}
