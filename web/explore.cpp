// The page's handlers for exploring the distortion: filled in by the explore features.
#include "page.h"
