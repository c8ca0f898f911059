#include "learner_variant.h"

#include <cstdint>

namespace lumira::exercise {

int learner_variant(std::string_view learner_id, int count)
{
    if (count < 1) count = 1;
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a 64
    for (const char c : learner_id) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    // FNV's low bits follow the last bytes closely ("s1", "s2", …); the finaliser spreads them.
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return static_cast<int>(h % static_cast<std::uint64_t>(count)) + 1;
}

}  // namespace lumira::exercise
