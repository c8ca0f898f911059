// The page's handlers of the menu: filled in by the menu features.
#include "page.h"
