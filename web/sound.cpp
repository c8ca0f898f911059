#include "sound.h"

#include "sound/tone.h"

namespace lumira::web {

std::vector<float> page_tone(const ProgramState& state, bool fundamental)
{
    const std::vector<double> samples =
        tone_samples(state.model, state.drive_item, fundamental ? ToneKind::fundamental : ToneKind::current);
    return std::vector<float>(samples.begin(), samples.end());
}

}  // namespace lumira::web
