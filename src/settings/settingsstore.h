#pragma once

// The store moved to the platform folder, which both programs share; this path stays for existing includes.
#include "platform/settingsstore.h"
