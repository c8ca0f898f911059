// The variant a learner gets in a learning platform (the SCORM package of the sheets): chosen
// from the platform's learner id alone, so that the same student gets the same variant at every
// visit, on every device, and the ids of a course spread evenly over the sheet's variants.
#pragma once

#include <string_view>

namespace lumira::exercise {

// 1 … count for the learner id's bytes (cmi.core.student_id): FNV-1a over the bytes, mixed by
// splitmix64's finaliser, taken modulo count. Fixed for good: a package handed out keeps
// giving each student the variant the teacher's CSV lists for them. count < 1 is taken as 1.
int learner_variant(std::string_view learner_id, int count);

}  // namespace lumira::exercise
