#include "zoom_steps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "diagrams/client_area.h"
#include "language/filled.h"
#include "language/texts.h"

namespace lumira {

int scaled_length(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

int next_zoom_step(int percent, int direction)
{
    if (direction > 0) {
        for (int s : zoom_steps)
            if (s > percent) return s;
        return zoom_steps.back();
    }
    for (auto it = zoom_steps.rbegin(); it != zoom_steps.rend(); ++it)
        if (*it < percent) return *it;
    return zoom_steps.front();
}

bool is_zoom_step(int percent) { return std::find(zoom_steps.begin(), zoom_steps.end(), percent) != zoom_steps.end(); }

int largest_fitting_step(int width, int height)
{
    int best = zoom_steps.front();
    for (int s : zoom_steps)
        if (scaled_length(client_width, s / 100.0) <= width && scaled_length(client_height, s / 100.0) <= height)
            best = s;
    return best;
}

std::optional<std::string> zoom_value(const std::vector<std::string>& args)
{
    std::optional<std::string> value;
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "--zoom")
            value = k + 1 < args.size() ? args[++k] : std::string();
        else if (args[k].rfind("--zoom=", 0) == 0)
            value = args[k].substr(7);
    }
    return value;
}

int zoom_argument(const std::vector<std::string>& args)
{
    const std::optional<std::string> value = zoom_value(args);
    if (!value) return 100;
    for (int s : zoom_steps)
        if (*value == std::to_string(s)) return s;
    return 0;
}

std::string bad_zoom_message(std::string_view value)
{
    std::string steps;
    for (int s : zoom_steps) steps += (steps.empty() ? "" : ", ") + std::to_string(s);
    return filled(texts::window_bad_zoom, {steps, value});
}

}  // namespace lumira
